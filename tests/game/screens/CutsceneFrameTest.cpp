#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/Localization.hpp"
#include "game/screens/CutsceneFrame.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {
namespace {

TEST(CutsceneFrame, APressShowsTheHintForFourSecondsAndASecondPressWhileItShowsSkips) {
  ScreenSession<CutsceneFrame> s("CutsceneFrame");
  ASSERT_TRUE(s.view) << "the frame's screen is loaded with the GUI";
  int skips = 0;
  s.view->OnSkip = [&] { ++skips; };
  s.view->ShowAnimated();
  s.g.input.Frames(2);
  EXPECT_FALSE(s.view->HintShown()) << "the hint waits for a press";
  EXPECT_EQ(Gui::Instance().FocusView(), s.view->SkipButton());
  s.Tap(*s.view->SkipButton());
  EXPECT_TRUE(s.view->HintShown());
  EXPECT_EQ(skips, 0) << "one press never skips";
  s.g.input.Frames(60 * 3);
  EXPECT_TRUE(s.view->HintShown());
  s.Tap(*s.view->SkipButton());
  EXPECT_EQ(skips, 1) << "a second press within the wait skips";
  EXPECT_FALSE(s.view->HintShown());
  // Past the wait the hint goes, and the next press only shows it again.
  s.Tap(*s.view->SkipButton());
  s.g.input.Frames(60 * 4 + 20);
  EXPECT_FALSE(s.view->HintShown());
  s.Tap(*s.view->SkipButton());
  EXPECT_TRUE(s.view->HintShown());
  EXPECT_EQ(skips, 1);
  EXPECT_TRUE(s.view->HandlesMenuButton());
  EXPECT_TRUE(s.view->OnMenuButton()) << "the back key presses skip";
  EXPECT_EQ(skips, 2);
}

TEST(CutsceneFrame, PicturesOfTheFrameInEnglishAndArabicWithEveryTextInsideItsPlate) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    ScreenSession<CutsceneFrame> s("CutsceneFrame", 2, w, h);
    ASSERT_TRUE(s.view);
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::CreateOffscreen(w, h, s.g.engine.Text());
    GameArt::Prepare(s.g.engine);
    s.g.engine.GetGraphics().Bind(*renderer);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    s.view->ShowAnimated();
    s.g.input.Frames(2);
    s.Tap(*s.view->SkipButton());
    for (const char* language : {"English", "Arabic"}) {
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      ASSERT_TRUE(s.view->HintShown());
      ExpectTextsFit(s.view->Owner(), {9, 16}, std::string(language) + " " + size);
      Shoot(s.g.engine, *renderer, "cutscene-frame-" + std::string(language) + "-" + size);
    }
  }
}

}  // namespace
}  // namespace quarn::test
