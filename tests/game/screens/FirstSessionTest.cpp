#include "tests/game/screens/FirstSession.hpp"

#include <gtest/gtest.h>

#include "game/progression/MissionManager.hpp"
#include "game/screens/InGameStatsView.hpp"
#include "game/screens/StartView.hpp"

namespace quarn::test {
namespace {

TEST(FirstSessionTest, ANewPlayerGoesFromTheSplashIntoTheTutorialHints) {
  FirstSession s;
  s.game.input.Frames(3);
  EXPECT_TRUE(s.Shown("Splash")) << "the splash covers the loading game";
  ASSERT_GT(s.WaitReady(), 0);
  s.game.RunUntil([&] { return !s.Shown("Splash"); }, 120);
  EXPECT_FALSE(s.Shown("Splash"));
  EXPECT_FALSE(s.Shown("StartView")) << "a new player goes straight into the tutorial";
  EXPECT_FALSE(s.Shown("PauseButtonView"));

  // The tutorial's layout asks for each swipe once, in this order, on the way down its first rows.
  const std::vector<std::string> hints = s.PlayTutorial(3000, 4);
  EXPECT_EQ(hints, (std::vector<std::string>{"SwipeLeft", "SwipeUp", "SwipeDown", "SwipeRight"}));
  EXPECT_EQ(MissionManager::Instance().CurrentMissionSet()->Missions[0].Progress, 0)
      << "nothing counts before the tutorial is complete";
}

TEST(FirstSessionTest, AReturningPlayerTapsPlayOnTheStartScreenAndTheHudCountsTheRun) {
  FirstSession s(1, [](SaveGame& save) { save.SetTutorialComplete(true); });
  ASSERT_GT(s.WaitReady(), 0);
  auto* start = dynamic_cast<StartView*>(s.View("StartView"));
  ASSERT_NE(start, nullptr);
  s.game.RunUntil([&] { return start->Visible() && !s.Shown("Splash"); }, 120);
  ASSERT_TRUE(start->Visible());
  // Screens that are not loaded have no button; the tower switch always has one.
  EXPECT_TRUE(start->TowersButton->Owner().ActiveInTree());
  EXPECT_EQ(start->ShopButton->Owner().ActiveInTree(), s.View("ShopView") != nullptr);
  EXPECT_EQ(start->CharactersButton->Owner().ActiveInTree(), s.View("CharacterSelect") != nullptr);
  EXPECT_EQ(start->OptionsButton->Owner().ActiveInTree(), s.View("SettingsView") != nullptr);
  ASSERT_TRUE(start->PlayButton->Owner().ActiveInTree());

  s.Tap(*start->PlayButton);
  s.game.input.Frames(30);
  EXPECT_TRUE(Game::Instance().Started);
  EXPECT_FALSE(s.Shown("StartView"));
  auto* stats = dynamic_cast<InGameStatsView*>(s.View("InGameStatsView"));
  ASSERT_NE(stats, nullptr);
  EXPECT_TRUE(stats->Visible());

  s.DigDown(30);
  Digger* heroine = s.Heroine();
  ASSERT_NE(heroine, nullptr);
  EXPECT_EQ(stats->ShownCoins(), heroine->Coins);
  const MissionStatus& floors = MissionManager::Instance().CurrentMissionSet()->Missions[0];
  EXPECT_GT(floors.Progress, 0) << "broken floors count";
  EXPECT_GE(stats->CounterCount(), 1) << "the floor mission has its counter";
}

}  // namespace
}  // namespace quarn::test
