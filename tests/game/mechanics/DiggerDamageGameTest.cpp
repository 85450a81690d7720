#include <gtest/gtest.h>

#include "engine/loop/Time.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiView.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

int ReadyFrames(MainGame& g) {
  return g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1200);
}

// The whole game: a final death (the continue declined, no coins) restarts the run at level 1, and the fresh
// run zeroes what the last one left in the save.
TEST(DiggerDamageGame, AFinalDeathRestartsTheRunAtLevelOneAndTheFreshRunStartsFromZero) {
  MainGame g(1, [](SaveGame& s) { s.SetTutorialComplete(true); });
  ASSERT_GT(ReadyFrames(g), 0);
  Game& game = g.game();
  game.StartRun();
  SaveGame& save = SaveGame::Instance();
  save.SetWorldLevel(3);
  save.SetSaveMeCount(2);
  save.SetDiggerBombs(4);
  save.SetDiggerCoins(90);
  save.SetMissionProgress(1, 5);
  Digger* heroine = game.Digger.Get();
  ASSERT_NE(heroine, nullptr);
  g.RunUntil([] { return eng::Time::FixedNow() > 1.0f; }, 120);
  heroine->OnHit({0, -1, 0}, nullptr, nullptr);
  EXPECT_TRUE(heroine->IsDead);
  EXPECT_EQ(save.WorldLevel(), 1);
  // The continue offer comes after 1.6 s of real time; the back key declines it.
  ASSERT_GT(
      g.RunUntil([&] { return heroine->WaitingSave && Gui::Views().Get("SaveMeView")->Visible(); }, 200), 90);
  g.input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyDown, eng::Key::Escape)});
  g.input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyUp, eng::Key::Escape)});
  ASSERT_GT(g.RunUntil([&] { return !game.Started; }, 60), 0);
  ASSERT_GT(ReadyFrames(g), 0);
  EXPECT_NEAR(eng::Time::Scale(), 1.0, 1e-4) << "the death's slow motion is over";
  ASSERT_TRUE(game.Digger);
  EXPECT_FALSE(game.Digger->IsDead);
  EXPECT_EQ(game.Digger->Coord.Section, 0) << "back at the top";
  game.StartRun();
  EXPECT_EQ(save.WorldLevel(), 1);
  EXPECT_EQ(save.SaveMeCount(), 0);
  EXPECT_EQ(save.DiggerBombs(), 0);
  EXPECT_EQ(save.DiggerCoins(), 0);
  EXPECT_EQ(save.MissionProgress(1), 0);
}

}  // namespace
}  // namespace quarn::test
