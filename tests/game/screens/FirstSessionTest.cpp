/*
 * Plays the opening of the game through touches, as a new player and with a save whose tutorial is
 * already complete, and checks which screens show and what gets counted. FirstSession starts the
 * game and turns swipes and taps into input events; the tests then read the screens, the heroine
 * and the mission progress directly. The waiting for readiness comes before any play, since the
 * heroine and the screens are looked up only after it. The bomb test also compares the breakable
 * blocks around one spot before and after the blast.
 */
#include "tests/game/screens/FirstSession.hpp"

#include <gtest/gtest.h>

#include "game/mechanics/Walker.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/screens/BombButton.hpp"
#include "game/screens/InGameStatsView.hpp"
#include "game/screens/ItemsView.hpp"
#include "game/screens/StartView.hpp"

namespace quarn::test {
namespace {

TEST(FirstSessionTest, ANewPlayerGoesFromTheSplashIntoTheTutorialHints) {
  FirstSession s;
  s.game.input.Frames(3);
  EXPECT_TRUE(s.Shown("Splash")) << "the splash covers the loading game";
  ASSERT_GT(s.WaitReady(), 0);
  // The result is not looked at here: if the splash stays for all 120 frames, the next check
  // fails.
  s.game.RunUntil([&] { return !s.Shown("Splash"); }, 120);
  EXPECT_FALSE(s.Shown("Splash"));
  EXPECT_FALSE(s.Shown("StartView")) << "a new player goes straight into the tutorial";
  EXPECT_FALSE(s.Shown("PauseButtonView"));

  // The tutorial's layout asks for each swipe once, in this order, on the way down its first rows.
  const std::vector<std::string> hints = s.PlayTutorial(3000, 4);
  // Play stops at four hints or when its 3000 rounds run out, and a shorter list fails here as
  // unequal.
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
  // The expected value follows from whether the screen is registered, so the check holds with the
  // screen loaded or not.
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

  // Each swipe takes 3 frames and 17 more pass after it, so 30 swipes are 600 frames of digging.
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

namespace quarn::test {
namespace {

// The blocks around her that a blow can break, in a square of the given reach.
int BreakableAround(Digger& heroine, Coord at, int reach) {
  World& world = World::Instance();
  int n = 0;
  for (int dx = -reach; dx <= reach; ++dx)
    for (int dy = -reach; dy <= reach; ++dy) {
      // Normalised first, so that the validity check and the lookup use the same coordinate. With
      // a reach of 1 the loops visit nine cells, her own included, and the test below leaves her
      // out of the count.
      const Coord c = world.NormalizeCoord(at + Coord(dx, dy));
      WorldObject* wo = world.IsCoordValid(c) ? world.GetTile(c) : nullptr;
      if (wo && wo != &heroine && wo->BreakableBy(&heroine)) ++n;
    }
  return n;
}

TEST(FirstSessionTest, TheBombButtonDropsABombThatBreaksTheBlocksOfItsBlastAndCountsThem) {
  FirstSession s(1, [](SaveGame& save) { save.SetTutorialComplete(true); });
  ASSERT_GT(s.WaitReady(), 0);
  auto* start = dynamic_cast<StartView*>(s.View("StartView"));
  ASSERT_NE(start, nullptr);
  s.game.RunUntil([&] { return start->Visible() && !s.Shown("Splash"); }, 120);
  s.Tap(*start->PlayButton);
  s.game.input.Frames(60);
  Digger* heroine = s.Heroine();
  ASSERT_NE(heroine, nullptr);
  ASSERT_FALSE(heroine->IsDead);
  // Two bombs, so that one is left after the drop and the count can be seen to fall by exactly
  // one.
  heroine->Bombs = 2;
  auto* items = dynamic_cast<ItemsView*>(s.View("ItemsView"));
  ASSERT_NE(items, nullptr);
  ASSERT_GT(s.game.RunUntil([&] { return items->BombsButton->Owner().ActiveInTree(); }, 120), 0)
      << "the bomb button shows while she carries bombs";
  // She should have landed before her coordinate is taken, or the fall would carry her away from
  // the spot being counted.
  s.game.RunUntil([&] { return heroine->GetWalker() && heroine->GetWalker()->IsGrounded; }, 300);
  // A copy, because she may move once the blocks are gone and both counts must be taken around the
  // same spot.
  const Coord at = heroine->Coord;
  const int before = BreakableAround(*heroine, at, 1);
  // The number itself rather than a reference to the mission, so it keeps the value from before
  // the blast.
  const int floors = MissionManager::Instance().CurrentMissionSet()->Missions[0].Progress;
  ASSERT_GT(before, 0) << "something to blow up";
  s.Tap(*items->BombsButton);
  EXPECT_EQ(heroine->Bombs, 1) << "one bomb is taken from her";
  s.game.input.Frames(240);
  const int left = BreakableAround(*heroine, at, 1);
  EXPECT_LT(left, before) << "the blast broke blocks around where it was dropped";
  EXPECT_GT(MissionManager::Instance().CurrentMissionSet()->Missions[0].Progress, floors)
      << "the floors it broke count for the floor mission";
}

}  // namespace
}  // namespace quarn::test

namespace quarn::test {
namespace {

TEST(FirstSessionTest, ANewPlayerWhoFollowsTheHintsCompletesTheTutorialAndGetsTheRunsButtons) {
  FirstSession s;
  ASSERT_GT(s.WaitReady(), 0);
  // With the default limit of 100 hints this runs until the tutorial is complete or 4000 rounds
  // are over. A death would show hints again, so only the first six are compared.
  const std::vector<std::string> hints = s.PlayTutorial(4000);
  ASSERT_TRUE(SaveGame::Instance().TutorialComplete()) << "leaving the tutorial's volume completes it";
  // The comparison below copies six hints by iterator, so the list must be known to hold them.
  ASSERT_GE(hints.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(hints.begin(), hints.begin() + 6),
            (std::vector<std::string>{"SwipeLeft", "SwipeUp", "SwipeDown", "SwipeRight", "SwipeDown",
                                      "SwipeLeft"}));
  s.game.input.Frames(30);
  EXPECT_TRUE(s.Shown("PauseButtonView")) << "the pause button comes with the end of the tutorial";
  EXPECT_TRUE(s.Shown("InGameStatsView"));
  EXPECT_FALSE(s.Shown("TutorialView"));
  Digger* heroine = s.Heroine();
  ASSERT_NE(heroine, nullptr);
  EXPECT_FALSE(heroine->IsDead) << "a player who follows the hints at their pace survives them";
}

}  // namespace
}  // namespace quarn::test
