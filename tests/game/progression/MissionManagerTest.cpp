/*
 * Feeds mission events to a MissionManager and checks what it counts, completes and stores.
 * Progress arrives through UpdateProgress or, for destroyed objects, through NotifyBreak, which
 * turns an object and a blow direction into mission types. The tests listen to the progress and
 * completed signals and record the types in two lists. Mission level and completed flags live in
 * SaveGame, so a test that needs a certain starting state stores it there before the manager is
 * made.
 */
#include "game/progression/MissionManager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "game/GameTypes.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/world/WorldObject.hpp"
#include "tests/helpers/SaveTestClock.hpp"

namespace quarn::test {
namespace {

using MT = MissionType;

struct MissionManagerTest : testing::Test {
  eng::Engine engine;
  eng::MemoryPrefs prefs;
  SaveTestClock clock;
  std::vector<MissionType> counted;
  std::vector<MissionType> completed;

  void SetUp() override {
    RegisterGameTypes(engine);
    SaveGame::Bind(prefs, clock);
    // Nothing is counted before the tutorial is complete, so tests start past it unless they say
    // otherwise.
    SaveGame::Instance().SetTutorialComplete(true);
  }
  void TearDown() override { SaveGame::Reset(); }

  // The manager is made by each test rather than in SetUp, so the save can be prepared first.
  MissionManager& Make() {
    MissionManager& m = engine.CreateObject("Missions").Add<MissionManager>();
    m.OnProgress().Subscribe([this](MissionType t) { counted.push_back(t); });
    m.OnCompleted().Subscribe([this](const MissionStatus& s) { completed.push_back(s.Mission.Type); });
    return m;
  }
};

TEST_F(MissionManagerTest, CountsReachTheTargetOnceAndStoreTheCompletion) {
  MissionManager& m = Make();  // level 1: BreakFloor x 10, KillEnemy x 5, PassLevel x 1
  // Progress runs on past the target of 10 to 12, but the completion is signalled only once.
  for (int i = 0; i < 12; ++i) m.UpdateProgress(MT::BreakFloor);
  m.UpdateProgress(MT::HitBackThwomp);  // in no mission of the set
  EXPECT_EQ(m.CurrentMissionSet()->Missions[0].Progress, 12);
  EXPECT_EQ(completed, (std::vector<MissionType>{MT::BreakFloor}));
  EXPECT_EQ(SaveGame::Instance().CompletedMissions(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(MissionManagerTest, NothingCountsBeforeTheTutorialOrPastTheLastSet) {
  SaveGame::Instance().SetTutorialComplete(false);
  MissionManager& m = Make();
  m.UpdateProgress(MT::PassLevel);
  SaveGame::Instance().SetTutorialComplete(true);
  m.UpdateProgress(MT::None);
  EXPECT_TRUE(counted.empty());
  // Level 21 lies past the last set: the current set is null, and progress is ignored without a
  // signal.
  SaveGame::Instance().SetMissionLevel(21);
  EXPECT_EQ(m.CurrentMissionSet(), nullptr);
  m.UpdateProgress(MT::PassLevel);
  EXPECT_TRUE(counted.empty());
}

TEST_F(MissionManagerTest, AStoredCompleteSetRisesOnceRemoteValuesAreReady) {
  // With all three flags stored, the set is complete from the start and no progress is needed to
  // rise.
  SaveGame::Instance().SetCompletedMissions({true, true, true});
  FirebaseInit& remote = engine.CreateObject("Remote").Add<FirebaseInit>();
  remote.SetDefaults(FirebaseInit::DefaultValues());
  MissionManager& m = Make();
  EXPECT_TRUE(m.CurrentMissionSet()->Completed());
  engine.RunFrames(3);
  EXPECT_EQ(m.Level(), 1) << "the rise waits for the remote values";
  // The level rises within two frames after this, and the flags are cleared so that the new set
  // starts open.
  remote.Init();
  engine.RunFrames(2);
  EXPECT_EQ(m.Level(), 2);
  EXPECT_EQ(SaveGame::Instance().CompletedMissions(), (std::array<bool, 3>{false, false, false}));
  EXPECT_FALSE(m.CurrentMissionSet()->Completed());
}

TEST_F(MissionManagerTest, BrokenObjectsCountByKindAndBlowsFromAbove) {
  // The direction is that of the blow, so {0, -1, 0} is one from above. A spike counts for any
  // blow and once more from above, a crab only from above, and a floor just once either way.
  struct Case {
    WorldObjectType type;
    eng::Vec3 direction;
    std::vector<MissionType> expected;
  };
  const eng::Vec3 down{0, -1, 0}, left{-1, 0, 0};
  const Case cases[] = {
      {WorldObjectType::Coin, left, {MT::KillFirefly}},
      {WorldObjectType::Floor, down, {MT::BreakFloor}},
      {WorldObjectType::CrackedFloor, left, {MT::BreakFloor}},
      {WorldObjectType::Spike, left, {MT::BreakSpike}},
      {WorldObjectType::Spike, down, {MT::BreakSpike, MT::BreakSpikeFromAbove}},
      {WorldObjectType::Crab, down, {MT::BreakCrabFromAbove}},
      {WorldObjectType::Crab, left, {}},
      {WorldObjectType::Cart, left, {MT::BreakWheelbarrows}},
      {WorldObjectType::FireballCube, down, {MT::BreakFireballCube}},
  };
  MissionManager& m = Make();
  // One object serves for all cases; only its type changes, and counted is cleared each time so
  // that entries do not carry over.
  WorldObject& wo = engine.CreateObject("Broken").Add<WorldObject>();
  for (const Case& c : cases) {
    counted.clear();
    wo.WorldObjectType = c.type;
    m.NotifyBreak(wo, c.direction);
    EXPECT_EQ(counted, c.expected) << int(c.type);
  }
}

}  // namespace
}  // namespace quarn::test
