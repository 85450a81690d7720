/*
 * Starts the whole game with a prepared save and checks when a gift is scheduled, when it is
 * placed in the world and when it is held back. The schedule lives in SaveGame as the next gift
 * time and a flag for a gift that is due, and it is looked at when a level loads. The tests
 * therefore set up the save, run a load to its end and then read both the save and the world.
 */
#include "game/progression/GiftManager.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.hpp"
#include "game/core/GameVars.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// Runs at most 1200 frames until the game exists, is ready and has stopped loading. Callers
// require a positive result.
int LoadFrames(MainGame& g) {
  return g.RunUntil([&] { return Game::HasInstance() && g.game().Ready() && !g.game().Loading(); }, 1200);
}

// The wall clock moves with the frames of the load, and the save keeps dates to the second.
void ExpectNear(eng::DateTime actual, eng::DateTime expected) {
  EXPECT_LT(std::abs((actual - expected).TotalSeconds()), 5.0);
}

const WorldObject* GiftCell() {
  return World::Instance().GetTile({0, 5, 3});
}

TEST(GiftSchedule, TheFirstLoadPastTheTutorialSchedulesTheGiftAndALaterLoadPlacesIt) {
  MainGame g(1, [](SaveGame& s) { s.SetTutorialComplete(true); });
  ASSERT_GT(LoadFrames(g), 0);
  const eng::DateTime start = g.engine.WallClock().Now();
  SaveGame& save = SaveGame::Instance();
  ExpectNear(save.NextGiftTime(), start + GameVars::FirstTimeBetweenGifts);
  ExpectNear(save.NextRateUsTime(), start + GameVars::FirstTimeBetweenRateUs);
  EXPECT_FALSE(save.PlaceGift());
  EXPECT_EQ(GiftCell(), nullptr);

  g.engine.AdvanceWallClock(0.5);  // 30 minutes: the gift is due
  g.game().Restart(false);
  // Ready has to drop first; otherwise LoadFrames could return at once on the state from before
  // the restart.
  ASSERT_GT(g.RunUntil([&] { return !g.game().Ready(); }, 5), 0);
  ASSERT_GT(LoadFrames(g), 0);
  ASSERT_NE(GiftCell(), nullptr);
  EXPECT_EQ(GiftCell()->Owner().Name(), GiftManager::GiftTemplate);
  // The flag stays set after the gift has been placed, while the next date already moves one
  // period ahead.
  EXPECT_TRUE(save.PlaceGift());
  ExpectNear(save.NextGiftTime(), g.engine.WallClock().Now() + GameVars::TimeBetweenGifts);
}

TEST(GiftSchedule, ADateFarAheadIsBroughtBackToOnePeriod) {
  MainGame g(1, [](SaveGame& s) {
    s.SetTutorialComplete(true);
    // A stored date further away than one period is replaced by now plus TimeBetweenGifts, and no
    // gift is placed.
    s.SetNextGiftTime(*eng::DateTime::FromParts(2026, 6, 4, 12, 0));  // three days after the start date
  });
  ASSERT_GT(LoadFrames(g), 0);
  ExpectNear(SaveGame::Instance().NextGiftTime(), g.engine.WallClock().Now() + GameVars::TimeBetweenGifts);
  EXPECT_EQ(GiftCell(), nullptr);
}

TEST(GiftSchedule, AWaitingGiftIsNotPlacedInARunResumedLaterDown) {
  MainGame g(1, [](SaveGame& s) {
    s.SetTutorialComplete(true);
    s.SetWorldLevel(3);
    s.SetPlaceGift(true);
    s.SetNextGiftTime(*eng::DateTime::FromParts(2026, 6, 1, 18, 0));
  });
  ASSERT_GT(LoadFrames(g), 0);
  EXPECT_TRUE(SaveGame::Instance().PlaceGift()) << "it stays due for the next fresh run";
  // The whole world is searched, not just the usual gift cell, since the gift must not turn up
  // anywhere in this run.
  std::vector<WorldObject*> objects;
  for (const auto& section : World::Instance().Sections)
    if (TileMap* map = section.Get()) map->CollectObjects(objects, false);
  for (const WorldObject* wo : objects) EXPECT_NE(wo->Owner().Name(), GiftManager::GiftTemplate);
}

}  // namespace
}  // namespace quarn::test
