#include "game/world/SectionRandomize.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/loop/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace quarn {
namespace {

// A placed width-7 section of `rows` rows: two wall cells each side, the rest empty unless a test puts
// tiles in. The row randomiser's four templates are hermetic blocks.
class SectionRandomizeTest : public testing::Test {
 protected:
  SectionRandomizeTest() {
    eng::RegisterPhysicsTypes(engine);
    RegisterGameTypes(engine);
    world = &engine.CreateObject("World").Add<World>();
    eng::SceneObject& wall = test::MakeTileTemplate(engine, "TowerWall", "wall");
    world->BorderTemplates = {eng::Ref<eng::SceneObject>(&wall)};
    for (const char* name : {"Cube", "UnbreakableCube", "CrackedCube", "PushCube"}) {
      eng::SceneObject& t = test::MakeTileTemplate(engine, name, name);
      t.Get<WorldObject>()->Hermetic = true;
      world->Templates.push_back({name, &t});
    }
  }

  TileMap& Section(int rows) {
    eng::SceneObject& s = engine.CreateObject("Section");
    engine.CreateObject("Tiles", &s);
    TileMap& map = s.Add<TileMap>();
    map.Rows = rows;
    map.Columns = 11;
    map.Index = static_cast<int>(world->Sections.size());
    world->Sections.emplace_back(&map);
    for (int y = 0; y < rows; ++y)
      for (int x : {0, 1, 9, 10}) Put(map, "wall", x, y);
    map.CreateMatrix();
    return map;
  }

  WorldObject& Put(TileMap& map, const char* id, int x, int y, bool hermetic = false) {
    eng::SceneObject& t = engine.CreateObject(id, map.Owner().Child("Tiles"));
    t.GetTransform().SetLocalPosition(map.LocalPosition({x, y}));
    WorldObject& wo = t.Add<WorldObject>();
    wo.TemplateId = id;
    wo.Hermetic = hermetic;
    wo.Coord = {map.Index, x, y};
    return wo;
  }

  // Template ids of the interior cells of a row, "." for empty.
  static std::string Row(const TileMap& map, int y) {
    std::string s;
    for (int x = 2; x <= 8; ++x) {
      WorldObject* wo = map.TileAt(x, y);
      s += !wo ? '.' : wo->TemplateId == "Cube" ? '=' : wo->TemplateId == "UnbreakableCube" ? 'X' : '?';
    }
    return s;
  }

  eng::Engine engine;
  World* world = nullptr;
};

TEST_F(SectionRandomizeTest, FilledLastRowHoldsOnlyBlocksAndStaysBreakable) {
  engine.SharedRandom().Seed(3);
  std::map<char, int> seen;
  for (int i = 0; i < 200; ++i) {
    TileMap& map = Section(4);
    auto& r = map.Owner().Add<SectionRandomize>();
    r.FillLast = true;
    r.Randomize(1);
    map.CreateMatrix();
    std::string row = Row(map, 3);
    for (char c : row) ++seen[c];
    EXPECT_NE(row.find('='), std::string::npos) << row;
    // Only the flagged row changes.
    for (int y = 0; y < 3; ++y) EXPECT_EQ(Row(map, y), ".......");
  }
  EXPECT_EQ(seen.count('.'), 0u);
  EXPECT_EQ(seen.count('?'), 0u);
  EXPECT_GT(seen['X'], 300);
  EXPECT_GT(seen['='], 300);
}

TEST_F(SectionRandomizeTest, TheSectionOverTheTowersEndGetsNoSteelInItsLastRow) {
  engine.SharedRandom().Seed(5);
  std::map<bool, int> steel;  // by aboveEnd
  for (int i = 0; i < 100; ++i) {
    const bool aboveEnd = i % 2 == 1;
    TileMap* previous = world->Sections.empty() ? nullptr : world->Sections.back().Get();
    TileMap& map = Section(4);
    map.Flippable = false;
    auto& r = map.Owner().Add<SectionRandomize>();
    r.FillLast = true;
    world->InitializeSection(map, previous, 1, aboveEnd);
    EXPECT_TRUE(r.AllowLastUnbreakables) << "the section's own setting stays";
    map.CreateMatrix();
    const std::string row = Row(map, 3);
    steel[aboveEnd] += static_cast<int>(std::count(row.begin(), row.end(), 'X'));
    EXPECT_EQ(row.find('.'), std::string::npos) << row;
  }
  EXPECT_EQ(steel[true], 0);
  EXPECT_GT(steel[false], 50);
}

TEST_F(SectionRandomizeTest, ARowWhoseFreeCellsAllDrawUnbreakableBecomesCube) {
  engine.SharedRandom().Seed(8);
  for (int i = 0; i < 100; ++i) {
    TileMap& map = Section(2);
    // One free cell between fixed blocks: drawing an unbreakable block there would seal the row.
    for (int x = 2; x <= 8; ++x)
      if (x != 5) Put(map, "UnbreakableCube", x, 1, true);
    map.CreateMatrix();
    auto& r = map.Owner().Add<SectionRandomize>();
    r.FillLast = true;
    r.Randomize(1);
    map.CreateMatrix();
    ASSERT_EQ(Row(map, 1), "XXX=XXX");
  }
}

TEST_F(SectionRandomizeTest, EmptyChoicesNeverOpenAShaftOfSevenCells) {
  engine.SharedRandom().Seed(1);
  // Row 1 is hermetic except in column 8; above the tower's first section is open sky.
  TileMap& map = Section(9);
  for (int x = 2; x <= 7; ++x) Put(map, "Cube", x, 1, true);
  map.CreateMatrix();
  EXPECT_EQ(SectionRandomize::EmptyHeight(map, 4, 3), 2);
  EXPECT_EQ(SectionRandomize::EmptyHeight(map, 4, 1), 0);
  EXPECT_EQ(SectionRandomize::EmptyHeight(map, 8, 3), 11);
  auto& r = map.Owner().Add<SectionRandomize>();
  r.RandomizeMid = true;
  r.RandomizeLast = false;
  // An overwhelming empty weight: only the shaft rule places blocks.
  r.Randomize(1e6f);
  map.CreateMatrix();
  EXPECT_EQ(Row(map, 0), ".......");
  EXPECT_EQ(Row(map, 3), ".......");
  // Column 8 is open to the sky at row 1, so it is closed there; below that block no shaft is tall enough.
  for (int y = 1; y <= 7; ++y) EXPECT_EQ(map.TileAt(8, y) != nullptr, y == 1) << "row " << y;
}

TEST_F(SectionRandomizeTest, TheFlagsChooseTheRows) {
  engine.SharedRandom().Seed(6);
  TileMap& map = Section(5);
  auto& r = map.Owner().Add<SectionRandomize>();
  r.RandomizeFirst = true;
  r.RandomizeMid = false;
  r.RandomizeLast = false;
  // Weights 0 for empty are impossible outside fill, so use a tiny empty weight: rows fill almost surely.
  r.Randomize(1e-6f);
  map.CreateMatrix();
  EXPECT_EQ(Row(map, 0).find('.'), std::string::npos);
  // The first row never takes unbreakable blocks.
  EXPECT_EQ(Row(map, 0).find('X'), std::string::npos);
  for (int y = 1; y < 5; ++y) EXPECT_EQ(Row(map, y), ".......");
}

}  // namespace
}  // namespace quarn
