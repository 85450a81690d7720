#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimClip.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "game/effects/GameArt.hpp"
#include "game/enemies/Ending.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/Localization.hpp"
#include "game/screens/CharacterFreeView.hpp"
#include "game/screens/CutsceneFrame.hpp"
#include "game/screens/LoseView.hpp"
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

// The escape's outro under the frame: two presses on skip stop the outro's sequence and sink the
// tower to the bottom of its sink at once, its pieces put away; then the freed-character screen
// waits for play, and the results screen follows it.
TEST(CutsceneFrame, ASkipDuringTheOutroStopsItAndSinksTheTowerAtOnceBeforeTheFreedAndResultsScreens) {
  ScreenSession<CutsceneFrame> s("CutsceneFrame", 1, 1080, 1920,
                                 [](SaveGame& save) { save.SetCharacterOwned("Marigold", true); });
  ASSERT_TRUE(s.view);
  auto* freed = Gui::Views().Get<CharacterFreeView>("CharacterFree");
  auto* lose = Gui::Views().Get<LoseView>("LoseView");
  ASSERT_TRUE(freed && lose);
  s.g.game().StartRun();
  eng::Engine& engine = s.g.engine;
  eng::SceneObject& end = engine.CreateObject("End");
  Ending& ending = end.Add<Ending>();
  eng::SceneObject& tower = engine.CreateObject("Tower");
  eng::SceneObject& piece = engine.CreateObject("Piece", &tower);
  ending.TowerSinks = {&tower};
  // An outro far longer than the test waits, with no event that sinks the tower by itself.
  auto clip = std::make_shared<eng::AnimClip>();
  clip->Length = 30;
  eng::ClipPlayer& outro = engine.CreateObject("Outro", &end).Add<eng::ClipPlayer>();
  outro.SetClip(clip);
  ending.EndingSequence = &outro;
  ending.DoEnding();

  ASSERT_GT(s.g.RunUntil([&] { return s.view->Visible() && !s.view->IsPlaying(); }, 120), 0);
  s.g.input.Frames(60);
  ASSERT_TRUE(outro.IsPlaying());
  EXPECT_FALSE(ending.Sinking());
  const float top = tower.GetTransform().Position().y;
  s.Tap(*s.view->SkipButton());
  EXPECT_TRUE(outro.IsPlaying()) << "one press only shows the hint";
  s.Tap(*s.view->SkipButton());
  ASSERT_GT(s.g.RunUntil([&] { return !ending.Sinking(); }, 3), 0)
      << "the sink does not take its four seconds";
  EXPECT_TRUE(ending.Skipped());
  EXPECT_FALSE(outro.IsPlaying());
  EXPECT_LT(outro.Time(), 3.0f) << "the outro stopped where it was";
  EXPECT_FLOAT_EQ(tower.GetTransform().Position().y, top - ending.SinkDepth);
  EXPECT_FALSE(piece.ActiveSelf());

  ASSERT_GT(s.g.RunUntil([&] { return freed->Visible(); }, 30), 0);
  s.g.input.Frames(30);
  EXPECT_FALSE(s.view->Visible()) << "the frame went with the outro";
  EXPECT_EQ(SaveGame::Instance().WorldLevel(), 1);
  EXPECT_TRUE(ending.Running()) << "the freed screen waits for play";
  s.g.RunUntil([&] { return !freed->IsPlaying(); }, 120);
  s.Tap(*freed->PlayButton);
  ASSERT_GT(s.g.RunUntil([&] { return lose->Visible(); }, 60), 0) << "the results follow";
  EXPECT_FALSE(ending.Running());
}

}  // namespace
}  // namespace quarn::test
