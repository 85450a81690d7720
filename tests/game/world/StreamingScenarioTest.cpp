#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/loop/Clock.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/WorldInvariants.hpp"
#include "game/world/WorldSave.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace quarn {
namespace {

// Widths by zero-based level index. Saved levels count from 1, so a saved level of 3 starts at
// index 2, and 12 is the last one that has data here.
const std::vector<int> kTwelveLevels = {5, 7, 7, 7, 7, 9, 9, 9, 9, 9, 9, 9};

// A heroine stand-in that the test drops through the tower: her Coord follows her position.
struct Scenario : test::WorldSetup {
  test::CodeLevelSource source{engine, kTwelveLevels};
  WorldInvariants invariants;
  int violations = 0;

  // Only requests the load; frames must still run before there are sections to inspect, so tests
  // call WaitReady first.
  explicit Scenario(int saveLevel = 1) {
    SetWorldSaveLevel(saveLevel);
    world->SetLevelSource(&source);
    AddHeroineStandIn();
    world->RestartSections();
    world->Restart();
  }

  // One frame with the camera and the heroine at y; checks the tower after every fixed step.
  void StepAt(float y) {
    PlaceAt(y);
    uint64_t steps = engine.FixedStepCount();
    engine.RunFrame();
    ASSERT_GE(engine.FixedStepCount(), steps);
    violations += invariants.Check(*world);
  }
};

TEST(StreamingScenarioTest, AWholeRunStreamsDownThroughEveryLevel) {
  Scenario s;
  ASSERT_TRUE(s.WaitReady(600));
  EXPECT_EQ(s.world->LevelIndex(), 0);
  EXPECT_EQ(s.world->GetSection(0)->Owner().GetTransform().Position(), eng::Vec3(-5.5f, 0, 0));
  int released = 0;
  float y = 0;
  // The frame limit only stops a run that does not get to the last level, which the assertion
  // after the loop then reports.
  for (int frame = 0; frame < 40000 && s.world->LevelIndex() < 11; ++frame) {
    y -= 0.4f;
    s.StepAt(y);
    // Sections wholly above the screen by more than a section's height are gone; the ones on screen play.
    float top = y + 8;
    for (int i = 0; i < static_cast<int>(s.world->Sections.size()); ++i) {
      TileMap* map = s.world->GetSection(i);
      if (!map) continue;
      float mapY = map->Owner().GetTransform().Position().y;
      // A section spans from mapY down to mapY - Rows. The extra 1 makes a section count as soon
      // as its top is within one unit below the screen's lower edge at y - 8.
      bool onScreen = mapY + 1 >= y - 8 && mapY - map->Rows <= top;
      if (onScreen && !map->DontDestroy) {
        ASSERT_TRUE(map->Owner().ActiveSelf()) << "section " << i;
      }
      // For a 10-row section placed at 0 the limit is -21, so it must be gone once the screen's
      // top edge is below that, which means y below -29.
      ASSERT_FALSE(top < mapY - 2 * map->Rows - 1 && !map->DontDestroy) << "section " << i << " not released";
    }
    released = s.link.released;
  }
  ASSERT_EQ(s.world->LevelIndex(), 11);
  ASSERT_TRUE(s.WaitReady(600));
  // Entering level 12 completes the eleven before it, so 11 here goes with a saved level of 12.
  EXPECT_EQ(s.link.levelsCompleted, 11);
  EXPECT_EQ(s.source.runsGenerated, 1);
  EXPECT_EQ(s.source.coinPasses, 12);
  EXPECT_EQ(WorldSaveLevel(), 12);
  EXPECT_GT(released, 30);
  EXPECT_EQ(s.violations, 0) << s.invariants.FirstViolation();
  // The last level and its corridor are kept for the ending.
  TileMap* last = s.world->GetSection(static_cast<int>(s.world->Sections.size()) - 1);
  EXPECT_TRUE(last->DontDestroy);
}

TEST(StreamingScenarioTest, AResumedRunStartsBehindTwoLoadingSections) {
  Scenario s(3);
  ASSERT_TRUE(s.WaitReady(600));
  EXPECT_EQ(s.world->LevelIndex(), 2);
  EXPECT_EQ(WorldSaveLevel(), 3);
  // Level 2's width (7) serves the corridor at the top.
  for (int i : {0, 1}) {
    TileMap* map = s.world->GetSection(i);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Owner().Name(), "Loading7");
    EXPECT_FALSE(map->DontDestroy);
  }
  EXPECT_EQ(s.world->GetSection(2)->Owner().Name(), "L2S0");
  // The two loading sections above take up twelve rows together, so the level itself begins at
  // -12.
  EXPECT_EQ(s.world->GetSection(2)->Owner().GetTransform().Position().y, -12);
}

TEST(StreamingScenarioTest, AResumedLastLevelKeepsFourteenActiveLoadingSections) {
  Scenario s(12);
  ASSERT_TRUE(s.WaitReady(600));
  for (int i = 0; i < 14; ++i) {
    TileMap* map = s.world->GetSection(i);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->DontDestroy);
    EXPECT_TRUE(map->Owner().ActiveSelf());
    EXPECT_TRUE(map->IsLoadingSection);
  }
}

// The chicken is assigned to section 1. Section 0 above it may go, but 1 and 2 must stay even when
// they are far above the screen. Once the link reports no chicken, a single further frame releases
// section 1.
TEST(StreamingScenarioTest, NoSectionFromALiveChickensSectionOnIsReleased) {
  Scenario s;
  ASSERT_TRUE(s.WaitReady(600));
  WorldObject& chicken = s.engine.CreateObject("Chicken").Add<WorldObject>();
  chicken.IsTrigger = true;
  chicken.Coord = {1, 5, 0};
  s.link.chicken = &chicken;
  for (float y = 0; y > -80; y -= 0.4f) s.StepAt(y);
  EXPECT_EQ(s.world->GetSection(0), nullptr);
  EXPECT_NE(s.world->GetSection(1), nullptr);
  EXPECT_NE(s.world->GetSection(2), nullptr);
  s.link.chicken = nullptr;
  s.StepAt(-80);
  EXPECT_EQ(s.world->GetSection(1), nullptr);
}

// A chicken bought before it could find a cell has no coordinate of its own: it holds nothing back.
TEST(StreamingScenarioTest, AChickenWithNoValidCellKeepsNoSectionAlive) {
  Scenario s;
  ASSERT_TRUE(s.WaitReady(600));
  WorldObject& chicken = s.engine.CreateObject("Chicken").Add<WorldObject>();
  chicken.IsTrigger = true;
  chicken.Coord = Coord::None;
  s.link.chicken = &chicken;
  for (float y = 0; y > -80; y -= 0.4f) s.StepAt(y);
  EXPECT_EQ(s.world->GetSection(0), nullptr);
  EXPECT_EQ(s.world->GetSection(1), nullptr) << "the sections above the screen are released as without it";
}

// A saved level outside the tower (a damaged save, or a cloud copy from a longer tower) starts a fresh
// run with one warning, and the save on disk is mended.
TEST(StreamingScenarioTest, ASavedLevelOutsideTheTowerStartsANewRunAndMendsTheSave) {
  for (int saved : {0, -7, 13, 1000}) {
    SCOPED_TRACE(saved);
    eng::TestLog log;
    Scenario s(saved);
    ASSERT_TRUE(s.WaitReady(600));
    EXPECT_EQ(s.world->LevelIndex(), 0);
    EXPECT_EQ(s.world->GetSection(0)->Owner().Name(), "L0S0");
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const eng::LogEntry& e) {
                              return e.text.find("is not a level; starting a new run") != std::string::npos;
                            }),
              1);
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "Missing level index"));
    SaveGame::Instance().Load();  // what the store holds, not the document in memory
    EXPECT_EQ(WorldSaveLevel(), 1);
  }
}

// Content with the width-5 corridor only.
struct OneCorridorSource : test::CodeLevelSource {
  using test::CodeLevelSource::CodeLevelSource;
  std::vector<eng::Ref<eng::SceneObject>> BuildLoadingSections(World& w) override {
    auto all = test::CodeLevelSource::BuildLoadingSections(w);
    all.resize(1);
    return all;
  }
};

TEST(StreamingScenarioTest, AMissingCorridorIsReportedOnceAndTheTowerPlaysOn) {
  eng::TestLog log;
  test::WorldSetup s;
  OneCorridorSource source{s.engine, {5, 7, 7}};
  s.world->SetLevelSource(&source);
  SetWorldSaveLevel(2);  // resumed at level 2: its corridor (width 7) is missing
  s.AddHeroineStandIn();
  s.world->RestartSections();
  s.world->Restart();
  ASSERT_TRUE(s.WaitReady(600));
  EXPECT_EQ(s.world->LevelIndex(), 1);
  // The camera is lowered to -39.8 over 200 frames, which gives a repeated lookup plenty of
  // chances to log again; the count must still be one.
  for (int i = 0; i < 200; ++i) {
    s.MoveCamera(-0.2f * static_cast<float>(i));
    s.engine.RunFrame();
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "No loading section for level"));
}

TEST(StreamingScenarioTest, FixedStepsWhileStreamingDoNotAllocate) {
  Scenario s;
  ASSERT_TRUE(s.WaitReady(600));
  float y = 0;
  for (int i = 0; i < 200; ++i) s.StepAt(y -= 0.1f);  // warm-up
  s.engine.SetAllocationCheck(true);
  int corridorPlacements = 0, releases = 0;
  for (int i = 0; i < 600; ++i) {
    uint64_t before = s.engine.FixedStepAllocations();
    size_t sections = s.world->Sections.size();
    int released = s.link.released;
    s.StepAt(y -= 0.1f);
    bool placed = s.world->Sections.size() != sections;
    corridorPlacements += placed;
    releases += s.link.released != released;
    // Placing a corridor copy, releasing a passed section and every other step leave the heap alone; a
    // step that had to make a copy (the pool ran dry) would not be counted, so it fails here.
    EXPECT_FALSE(s.engine.CreatedInThisFixedStep()) << "frame " << i;
    EXPECT_EQ(s.engine.FixedStepAllocations(), before) << "frame " << i << (placed ? " (placement)" : "")
                                                       << (s.link.released != released ? " (release)" : "");
  }
  // Without these two checks the loop could pass by placing and releasing nothing.
  EXPECT_GT(corridorPlacements, 2);
  EXPECT_GT(releases, 2);
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

// The game side of a slow load: a started run with the GUI up, whose pause and loading view are recorded.
struct SlowLoadLink : test::TestLink {
  bool paused = false, loadingView = false, pauseView = false;
  int pauses = 0;
  bool Started() override { return true; }
  bool GuiReady() override { return true; }
  bool GamePaused() override { return paused; }
  void PauseGame(bool on) override {
    paused = on;
    // Counts pause requests only; adding false for a resume changes nothing.
    pauses += on;
  }
  bool PauseViewVisible() override { return pauseView; }
  int videoFrames = 0;
  // Each query while a video is left uses up one count, so 30 gives thirty true answers and then
  // false. The > 0 test keeps the counter from going below zero.
  bool VideoAdShowing() override { return videoFrames > 0 && videoFrames--; }
  void ShowLoadingView(bool on) override { loadingView = on; }
  bool LoadingViewVisible() override { return loadingView; }
};

TEST(LoadingPerformanceTest, TwoSlowFramesPauseBehindTheLoadingViewUntilTheLoadEnds) {
  // The pause taken for the load must be undone at its end unless the pause view is open, hence
  // both runs.
  for (bool pauseViewOpen : {false, true}) {
    SCOPED_TRACE(pauseViewOpen ? "pause view open" : "no pause view");
    test::BasicWorldSetup<SlowLoadLink> s;
    SlowLoadLink& link = s.link;
    link.pauseView = pauseViewOpen;
    test::CodeLevelSource source{s.engine, {5, 7}};
    s.world->SetLevelSource(&source);
    SetWorldSaveLevel(1);
    s.world->RestartSections();
    s.world->Restart();
    s.engine.RunFrame();
    ASSERT_TRUE(s.world->IsLoading());
    // One slow frame is tolerated.
    s.engine.Manual()->Advance(0.1);
    s.engine.RunFrame();
    EXPECT_FALSE(link.paused);
    s.engine.Manual()->Advance(0.1);
    s.engine.RunFrame();
    EXPECT_TRUE(link.paused);
    EXPECT_TRUE(link.loadingView);
    ASSERT_TRUE(s.engine.RunUntil([&] { return !s.world->IsLoading(); }, 600));
    s.engine.RunFrame();
    EXPECT_FALSE(link.loadingView);
    EXPECT_EQ(link.paused, pauseViewOpen);
    EXPECT_EQ(link.pauses, 1);
  }
}

TEST(LoadingPerformanceTest, AVideoDuringTheLoadHoldsGameTimeUntilItCloses) {
  test::BasicWorldSetup<SlowLoadLink> s;
  SlowLoadLink& link = s.link;
  link.videoFrames = 30;
  test::CodeLevelSource source{s.engine, {5, 7}};
  s.world->SetLevelSource(&source);
  SetWorldSaveLevel(1);
  s.world->RestartSections();
  s.world->Restart();
  ASSERT_TRUE(s.engine.RunUntil([&] { return link.paused; }, 600));
  // The level waits, unplaced, while the video plays.
  EXPECT_TRUE(s.world->Sections.empty());
  ASSERT_TRUE(s.engine.RunUntil([&] { return !s.world->IsLoading(); }, 600));
  // pauseView is false here, so the end of the load also ends the pause.
  EXPECT_FALSE(link.paused);
  EXPECT_EQ(link.videoFrames, 0);
  EXPECT_FALSE(s.world->Sections.empty());
}

}  // namespace
}  // namespace quarn
