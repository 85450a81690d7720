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

// In Arabic the skip button moves to the bottom left corner, where a line of text ends, and still
// takes taps there.
TEST(CutsceneFrame, PicturesOfTheFrameInEnglishAndArabicWithEveryTextInsideItsPlate) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    ScreenSession<CutsceneFrame> s("CutsceneFrame", 2, w, h);
    ASSERT_TRUE(s.view);
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::CreateOffscreen(w, h, s.g.engine.Text());
    GameArt::Prepare(s.g.engine);
    s.g.engine.GetGraphics().Bind(*renderer);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    int skips = 0;
    s.view->OnSkip = [&] { ++skips; };
    // A cutscene never plays over the start screen.
    for (const char* name : {"StartView", "MissionsView"})
      if (GuiView* v = Gui::Views().Get(name)) v->Hide();
    s.view->ShowAnimated();
    s.g.input.Frames(2);
    for (const char* language : {"English", "Arabic"}) {
      const std::string where = std::string(language) + " " + size;
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      GuiButton& skip = *s.view->SkipButton();
      const float x = Gui::Instance().GuiCamera->WorldToScreenPoint(skip.Owner().GetTransform().Position()).x;
      if (std::string(language) == "Arabic")
        EXPECT_LT(x, float(w) * 0.5f) << where;
      else
        EXPECT_GT(x, float(w) * 0.5f) << where;
      const int before = skips;
      s.Tap(skip);
      s.g.input.Frames(2);  // the hint's text is set as it first shows
      ASSERT_TRUE(s.view->HintShown()) << where;
      ExpectTextsFit(s.view->Owner(), {9, 16}, where);
      Shoot(s.g.engine, *renderer, "cutscene-frame-" + std::string(language) + "-" + size);
      s.Tap(skip);
      EXPECT_EQ(skips, before + 1) << where << ": the second tap skips";
    }
  }
}

}  // namespace
}  // namespace quarn::test
