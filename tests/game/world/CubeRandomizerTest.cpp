/*
 * Exercises the components that vary a placed section: they switch tiles off, move them, spawn
 * creatures, shift the timing of throwers and crushers, or pick a child by weight. Most tests
 * share a small section registered in a World, call Randomize on it directly and then compare the
 * object's state with what the map holds. Chance is tested either by counting outcomes over
 * thousands of seeded draws or by collecting the distinct results. The weighted child pick is
 * tested without a section, by passing in the drawn number.
 */
#include "game/world/CubeRandomizer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/world/ActiveOnlyOnUnbreakable.hpp"
#include "game/world/CubeRandomizeActive.hpp"
#include "game/world/CubeRandomizeAlt.hpp"
#include "game/world/RandomChild.hpp"
#include "game/world/RandomizeArrowPattern.hpp"
#include "game/world/RandomizeEnemies.hpp"
#include "game/world/RandomizeStartPosition.hpp"
#include "game/world/ThwompRandomizer.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {
namespace {

// A world with one placed 5 x 3 section and a tile at (0, 1, 1).
class CubeRandomizerTest : public testing::Test {
 protected:
  CubeRandomizerTest() {
    eng::RegisterPhysicsTypes(engine);
    RegisterGameTypes(engine);
    world = &engine.CreateObject("World").Add<World>();
    eng::SceneObject& s = engine.CreateObject("Section");
    engine.CreateObject("Tiles", &s);
    map = &s.Add<TileMap>();
    map->Rows = 3;
    map->Columns = 5;
    // The index matches both the section's place in World::Sections and the section number 0 in
    // the tile's Coord.
    map->Index = 0;
    world->Sections.emplace_back(map);
    tile = &engine.CreateObject("Cube", s.Child("Tiles"));
    wo = &tile->Add<WorldObject>();
    wo->Coord = {0, 1, 1};
    // Comes last, because the matrix is built from the section's size and from the tiles and their
    // Coord values. Tests that add tiles with a Coord of their own call it again.
    map->CreateMatrix();
  }

  eng::TestLog log;
  eng::Engine engine;
  World* world = nullptr;
  TileMap* map = nullptr;
  eng::SceneObject* tile = nullptr;
  WorldObject* wo = nullptr;
};

// Dropping a tile has two halves: the object goes inactive and its cell becomes empty. Checking
// only one would miss a hidden tile that still blocks its cell.
TEST_F(CubeRandomizerTest, ActiveWithLikelihoodZeroLeavesTheSectionAndOneStays) {
  auto& r = tile->Add<CubeRandomizeActive>();
  r.Likelihood = 1;
  r.Randomize(*map);
  EXPECT_TRUE(tile->ActiveSelf());
  EXPECT_EQ(map->GetTile({0, 1, 1}), wo);
  r.Likelihood = 0;
  r.Randomize(*map);
  EXPECT_FALSE(tile->ActiveSelf());
  EXPECT_EQ(map->GetTile({0, 1, 1}), nullptr);
}

TEST_F(CubeRandomizerTest, AlternativePairWithInactiveOptionLeavesBothOffAboutOneTimeInThree) {
  eng::SceneObject& other = engine.CreateObject("Other");
  auto& alt = tile->Add<CubeRandomizeAlt>();
  alt.Alternative = eng::Ref<eng::SceneObject>(&other);
  engine.SharedRandom().Seed(4);
  for (bool inactive : {false, true}) {
    alt.InactiveAlternative = inactive;
    int bothOff = 0, exactlyOne = 0;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
      alt.Randomize(*map);
      bothOff += !tile->ActiveSelf() && !other.ActiveSelf();
      exactlyOne += tile->ActiveSelf() != other.ActiveSelf();
    }
    // Together the two counts must cover all draws, which rules out both objects being on at once.
    EXPECT_EQ(bothOff + exactlyOne, n);
    // For a share of 1/3 over 3000 draws the standard deviation is about 0.0086, so the tolerance
    // of 0.03 is roughly three and a half deviations.
    EXPECT_NEAR(bothOff / double(n), inactive ? 1.0 / 3 : 0.0, 0.03);
  }
  alt.Alternative = {};
  alt.Randomize(*map);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "CubeRandomizeAlt without alternative"));
}

TEST_F(CubeRandomizerTest, StartPositionWithTwoCellsStaysPutOneTimeInThree) {
  auto& r = tile->Add<RandomizeStartPosition>();
  // Both cells carry section -1, yet the tile must end up in section 0, so the section comes from
  // the map. Staying put counts as a third choice beside the two cells, hence the expected share
  // of 1/3.
  r.PossibleCoords = {{-1, 3, 1}, {-1, 0, 2}};
  engine.SharedRandom().Seed(9);
  int stayed = 0;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    // Each round starts from the original cell again; otherwise a move in one round would change
    // where the next begins and spoil the count of stays.
    wo->MoveCoord({0, 1, 1});
    r.Randomize(*map);
    Coord c = wo->Coord;
    ASSERT_EQ(c.Section, 0);
    EXPECT_EQ(map->GetTile(c), wo);
    // A move has to keep three things in step: the tile's Coord, the map's cell and the object's
    // position in the world.
    EXPECT_EQ(tile->GetTransform().Position(),
              map->Owner().GetTransform().TransformPoint(map->LocalPosition(c)));
    stayed += c == Coord(0, 1, 1);
  }
  EXPECT_NEAR(stayed / double(n), 1.0 / 3, 0.03);
}

TEST_F(CubeRandomizerTest, EnemiesGoOnlyIntoFreeCellsOfTheirPositions) {
  eng::SceneObject& pig = engine.Assets().NewTemplateRoot("Pig");
  pig.Add<WorldObject>();
  auto& r = map->Owner().Add<RandomizeEnemies>();
  r.Enemies = {eng::Ref<eng::SceneObject>(&pig)};
  // (1, 1) holds the tile; only (3, 0) is free.
  r.Positions = {{-1, 1, 1}, {-1, 3, 0}};
  r.Count = 1;
  // Were the two positions drawn evenly, ten draws would all hit the occupied cell about once in
  // 1024 runs, so the seed keeps the result repeatable.
  engine.SharedRandom().Seed(2);
  r.Randomize(*map);
  WorldObject* spawned = map->GetTile({0, 3, 0});
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->Coord, Coord(0, 3, 0));
  EXPECT_EQ(map->GetTile({0, 1, 1}), wo);
  // A second creature finds no free cell in ten draws and is not made.
  int before = static_cast<int>(map->Owner().Child("Tiles")->Children().size());
  r.Randomize(*map);
  EXPECT_EQ(static_cast<int>(map->Owner().Child("Tiles")->Children().size()), before);
}

TEST_F(CubeRandomizerTest, ArrowPatternGivesGapsWrapAndPhaseInWholeBeats) {
  eng::SceneObject& o = engine.CreateObject("Thrower", map->Owner().Child("Tiles"));
  ArrowSource& source = o.Add<ArrowSource>();
  eng::SceneObject& extra = engine.CreateObject("SecondMouth", &o);
  auto& r = o.Add<RandomizeArrowPattern>();
  r.DisableOnDoublePattern = {eng::Ref<eng::SceneObject>(&extra)};
  struct Case {
    const char* pattern;
    std::vector<float> period;
    float firstShot;
    bool extraActive;
  };
  // Each character is one beat of 0.4 seconds and each 1 is a shot. "1001" fires on beats 0 and 3,
  // so the gaps are 3 beats (1.2) and, wrapping round, 1 beat (0.4). "0100" has one shot on beat
  // 1, so its only gap is the full 4 beats and its first shot comes at 0.4. "10100" gives 2 beats
  // and then 3. Only that last case expects the extra mouth off, although "1001" also has two
  // shots.
  const Case cases[] = {
      {"1001", {1.2f, 0.4f}, 0, true}, {"0100", {1.6f}, 0.4f, true}, {"10100", {0.8f, 1.2f}, 0, false}};
  engine.SharedRandom().Seed(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    r.Patterns = {c.pattern};
    std::set<int> phases;
    for (int i = 0; i < 200; ++i) {
      r.Randomize(*map);
      ASSERT_EQ(source.Period.size(), c.period.size());
      for (size_t k = 0; k < c.period.size(); ++k) EXPECT_NEAR(source.Period[k], c.period[k], 1e-5f);
      // Taking away the first shot's time leaves the random phase, which must be a whole number of
      // beats: for "0100" an offset of 1.2 gives (1.2 - 0.4) / 0.4 = 2.
      float beats = (source.Offset - c.firstShot) / r.SecondsPerBeat;
      EXPECT_NEAR(beats, std::round(beats), 1e-4f);
      phases.insert(static_cast<int>(std::lround(beats)));
      EXPECT_EQ(extra.ActiveSelf(), c.extraActive);
    }
    // Over 200 draws each beat of the pattern must turn up as a phase, so there are as many phases
    // as characters.
    EXPECT_EQ(phases.size(), std::string(c.pattern).size());
  }
}

TEST_F(CubeRandomizerTest, CrusherPhaseIsAWholeBeatOfItsPeriod) {
  eng::SceneObject& o = engine.CreateObject("Crusher", map->Owner().Child("Tiles"));
  ThwompCube& cube = o.Add<ThwompCube>();
  cube.Period = 2;
  auto& r = o.Add<ThwompRandomizer>();
  std::set<float> offsets;
  for (int i = 0; i < 200; ++i) {
    r.Randomize(*map);
    offsets.insert(cube.Offset);
  }
  // With a period of 2 the phases step by 0.5 and stop short of 2, which would repeat phase 0.
  // Comparing floats exactly works here because multiples of 0.5 have exact binary values.
  EXPECT_EQ(offsets, (std::set<float>{0, 0.5f, 1, 1.5f}));
}

TEST_F(CubeRandomizerTest, OnlyOnUnbreakableKeepsItsObjectOverAnUnbreakableTileOnly) {
  // The spike gets a position but no WorldObject or Coord, so the component has to work out its
  // cell from where the object stands.
  auto spikeAt = [&](int x, int y) {
    eng::SceneObject& o = engine.CreateObject("Spike", map->Owner().Child("Tiles"));
    o.GetTransform().SetPosition(map->LocalPosition({x, y}));
    return &o.Add<ActiveOnlyOnUnbreakable>();
  };
  // (1, 1) holds an unbreakable tile; (2, 1) a breakable one; (3, 1) nothing.
  eng::SceneObject& crate = engine.CreateObject("Crate", map->Owner().Child("Tiles"));
  WorldObject& breakable = crate.Add<WorldObject>();
  crate.Add<Breakable>();
  breakable.Breakable = crate.Get<Breakable>();
  breakable.Coord = {0, 2, 1};
  // The crate was added after the fixture built the matrix, so the map must be rebuilt to know
  // about it.
  map->CreateMatrix();
  struct Case {
    int x, y;
    bool active;
  };
  // Rows count downwards, so a spike in row 0 is judged by the tile in row 1. The last case stands
  // in row 2, the bottom of three rows, with nothing beneath it to test: it goes off and accounts
  // for the error expected below.
  for (Case c : {Case{1, 0, true}, Case{2, 0, false}, Case{3, 0, false}, Case{1, 2, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ActiveOnlyOnUnbreakable* r = spikeAt(c.x, c.y);
    r->Randomize(*map);
    EXPECT_EQ(r->Owner().ActiveSelf(), c.active);
  }
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Last row active on unbreakable"));
}

TEST_F(CubeRandomizerTest, OnlyOnUnbreakableNeverSwitchesAnObjectBackOn) {
  // (1, 1) holds an unbreakable tile, (2, 1) a breakable one, (3, 1) nothing.
  eng::SceneObject& crate = engine.CreateObject("Crate", map->Owner().Child("Tiles"));
  WorldObject& breakable = crate.Add<WorldObject>();
  breakable.Breakable = &crate.Add<Breakable>();
  breakable.Coord = {0, 2, 1};
  map->CreateMatrix();
  // The test above covers objects that start on; one that starts off stays off over any cell.
  struct Case {
    const char* what;
    int x;
  };
  // The spike is in row 0 of the given column, so x alone decides what lies beneath it.
  const Case cases[] = {
      {"over unbreakable", 1},
      {"over breakable", 2},
      {"over nothing", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::SceneObject& spike = engine.CreateObject("Spike", map->Owner().Child("Tiles"));
    spike.GetTransform().SetPosition(map->LocalPosition({c.x, 0}));
    auto& r = spike.Add<ActiveOnlyOnUnbreakable>();
    spike.SetActive(false);
    r.Randomize(*map);
    EXPECT_FALSE(spike.ActiveSelf());
  }
  // The way it happens in a section: an earlier randomiser on the same object drew it out.
  eng::SceneObject& spike = engine.CreateObject("Spike", map->Owner().Child("Tiles"));
  // Over the unbreakable tile at (1, 1) the second component has no reason to switch the spike
  // off, so this is where simply assigning the result of its check would turn the spike back on.
  spike.GetTransform().SetPosition(map->LocalPosition({1, 0}));
  spike.Add<WorldObject>().Coord = {0, 1, 0};
  auto& dropped = spike.Add<CubeRandomizeActive>();
  dropped.Likelihood = -1;
  auto& onlyOnUnbreakable = spike.Add<ActiveOnlyOnUnbreakable>();
  map->CreateMatrix();
  // The order is the point of the test: the drop comes first, and the later component must respect
  // it.
  dropped.Randomize(*map);
  onlyOnUnbreakable.Randomize(*map);
  EXPECT_FALSE(spike.ActiveSelf());
}

TEST(RandomChildTest, PicksAChildByItsWeightAndUnweightedChildrenCountOne) {
  eng::Engine engine;
  eng::RegisterPhysicsTypes(engine);
  RegisterGameTypes(engine);
  eng::SceneObject& root = engine.CreateObject("Torch");
  auto& rc = root.Add<RandomChild>();
  const float weights[] = {1, 3};
  for (float w : weights) {
    eng::SceneObject& child = engine.CreateObject("Look", &root);
    child.Add<RandomChildWeight>().Weight = w;
  }
  engine.CreateObject("Unweighted", &root);
  // Runs after the children are attached, since it collects one weight per child, in child order,
  // and their sum.
  rc.Initialize();
  EXPECT_EQ(rc.TotalWeight, 5);
  ASSERT_EQ(rc.Weights, (std::vector<float>{1, 3, 1}));
  struct Case {
    float r;
    int picked;
  };
  // The weights 1, 3 and 1 add up to the limits 1, 4 and 5. A number equal to a limit still
  // belongs to the child that ends there, so 1 picks child 0 and 4 picks child 1, while 1.01 has
  // passed into child 1. A number beyond the total, such as 99, falls to the last child.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{1.01f, 1}, Case{4, 1}, Case{4.5f, 2}, Case{99, 2}})
    EXPECT_EQ(rc.Pick(c.r), c.picked) << c.r;
}

}  // namespace
}  // namespace quarn
