#include "game/world/CubeRandomizer.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/world/CubeRandomizeActive.hpp"
#include "game/world/CubeRandomizeAlt.hpp"
#include "game/world/RandomizeStartPosition.hpp"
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
    map->Index = 0;
    world->Sections.emplace_back(map);
    tile = &engine.CreateObject("Cube", s.Child("Tiles"));
    wo = &tile->Add<WorldObject>();
    wo->Coord = {0, 1, 1};
    map->CreateMatrix();
  }

  eng::TestLog log;
  eng::Engine engine;
  World* world = nullptr;
  TileMap* map = nullptr;
  eng::SceneObject* tile = nullptr;
  WorldObject* wo = nullptr;
};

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
    EXPECT_EQ(bothOff + exactlyOne, n);
    EXPECT_NEAR(bothOff / double(n), inactive ? 1.0 / 3 : 0.0, 0.03);
  }
  alt.Alternative = {};
  alt.Randomize(*map);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "CubeRandomizeAlt without alternative"));
}

TEST_F(CubeRandomizerTest, StartPositionWithTwoCellsStaysPutOneTimeInThree) {
  auto& r = tile->Add<RandomizeStartPosition>();
  r.PossibleCoords = {{-1, 3, 1}, {-1, 0, 2}};
  engine.SharedRandom().Seed(9);
  int stayed = 0;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    wo->MoveCoord({0, 1, 1});
    r.Randomize(*map);
    Coord c = wo->Coord;
    ASSERT_EQ(c.Section, 0);
    EXPECT_EQ(map->GetTile(c), wo);
    EXPECT_EQ(tile->GetTransform().Position(),
              map->Owner().GetTransform().TransformPoint(map->LocalPosition(c)));
    stayed += c == Coord(0, 1, 1);
  }
  EXPECT_NEAR(stayed / double(n), 1.0 / 3, 0.03);
}

}  // namespace
}  // namespace quarn
