/*
 * Tests the cell grid of a placed tower: coordinate arithmetic, lookups over section borders,
 * conversions to and from positions, moving and removing tiles, and the borders drawn between
 * neighbours. PlacedTower puts three sections under one another through the world's own calls,
 * without a level source or a load, and many expected numbers follow from its 10, 1 and 4 rows. A
 * tile's Coord and its matrix cell have to agree, and the later tests check what happens when one
 * changes or they do not match.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "game/world/Coord.hpp"
#include "game/world/TileParts.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace quarn {
namespace {

using test::MakeSectionTemplate;

// Three placed sections: 10 rows, 1 row, 4 rows; a block at (5, 1) in the first and the last.
struct PlacedTower : test::WorldSetup {
  TileMap* maps[3] = {};
  // Each section is handed the one above it, and the first gets none, so the tops end up at 0, -10
  // and -11. Section 1 has a single row and no block, which lets lookups step right across it.
  PlacedTower() {
    const int rows[3] = {10, 1, 4};
    for (int i = 0; i < 3; ++i) {
      eng::SceneObject& tmpl =
          MakeSectionTemplate(engine, "S" + std::to_string(i), rows[i], 3, false, i != 1);
      TileMap* map = world->InstantiateSection(tmpl);
      map->Flippable = false;
      world->Sections.emplace_back(map);
      world->InitializeSection(*map, i ? maps[i - 1] : nullptr, 1);
      maps[i] = map;
    }
  }
};

TEST(CoordTest, ArithmeticTextAndVectors) {
  EXPECT_EQ(Coord(3, 1, 2) + Coord::Down, Coord(3, 1, 3));
  // Coord(0, 0) has Section -1 and equals None, so the corner cell can be named only together with
  // its section.
  EXPECT_EQ(Coord::None, Coord(0, 0));
  // Within one section the difference is a plain offset without a section. If only the right side
  // has one, as in the next line, its number is kept.
  EXPECT_EQ(Coord(3, 1, 2) - Coord(3, 0, 0), Coord(-1, 1, 2));
  EXPECT_EQ(Coord(1, 2) - Coord(4, 1, 1), Coord(4, 0, 1));
  EXPECT_EQ(Coord(2, 3, 4).ToString(), "(2, 3, 4)");
  EXPECT_EQ(Coord(2, 3, 4).Hash(), 2003004);
  // Truncation toward zero, world up is row -1.
  EXPECT_EQ(Coord(eng::Vec3{1.9f, -2.7f, 0}), Coord(-1, 1, 2));
  EXPECT_EQ(Coord(eng::Vec2{-0.5f, 0.5f}), Coord(-1, 0, 0));
}

TEST(CoordTest, SubtractionAcrossSectionsUsesTheRowsInBetween) {
  PlacedTower t;
  EXPECT_EQ(Coord(0, 0, 9) - Coord(1, 0, 0), Coord(1, 0, -1));
  // The tops are 10 + 1 = 11 rows apart, so row 3 of section 0 lies 3 - 11 = -8 rows from the top
  // of section 2. With a released section in between that distance is unknown, and the result is
  // None.
  EXPECT_EQ(Coord(0, 2, 3) - Coord(2, 1, 0), Coord(2, 1, 3 - 11));
  EXPECT_EQ(Coord(2, 0, 1) - Coord(0, 0, 0), Coord(0, 0, 12));
  t.world->Sections[1] = nullptr;  // a released section in between
  EXPECT_EQ(Coord(0, 2, 3) - Coord(2, 1, 0), Coord::None);
}

TEST(TileMapTest, LookupsCrossSectionBoundaries) {
  PlacedTower t;
  TileMap& s0 = *t.maps[0];
  WorldObject* block2 = t.maps[2]->TileAt(5, 1);
  ASSERT_NE(block2, nullptr);
  struct Case {
    Coord in;
    Coord normalized;
  } cases[] = {
      {{0, 2, 10}, {1, 2, 0}},  // next section's row 0
      {{0, 2, 11}, {2, 2, 0}},  // past a one-row section
      {{0, 5, 12}, {2, 5, 1}},  // two rows below: continues past the one-row section
      {{2, 2, -1}, {1, 2, 0}},  // previous section's last row
      {{2, 2, -2}, {0, 2, 9}},    {{0, -1, 3}, Coord::None},  // outside the grid sideways, whatever the row
      {{0, 11, 12}, Coord::None}, {{0, 3, -1}, Coord::None},  // above the top section
      {{2, 3, 4}, Coord::None},                               // below the last section
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.in.ToString());
    EXPECT_EQ(t.world->NormalizeCoord(c.in), c.normalized);
    Coord n = c.normalized;
    // None carries Section -1, which would index before the array, so it is handled first.
    WorldObject* expected = n == Coord::None ? nullptr : t.maps[n.Section]->TileAt(n.x, n.y);
    EXPECT_EQ(t.world->GetTile(c.in), expected);
  }
  EXPECT_EQ(s0.GetTile({0, 5, 12}), block2);
  EXPECT_EQ(t.world->GetTile({0, 0, 10}), t.maps[1]->TileAt(0, 0));
  EXPECT_NE(t.world->GetTile({0, 0, 10}), nullptr);
  // The in-grid case keeps the coordinate as given, section field included.
  EXPECT_EQ(s0.NormalizeCoord({7, 2, 3}), Coord(7, 2, 3));
  EXPECT_EQ(t.world->GetTile(Coord::None), nullptr);
  EXPECT_EQ(t.world->GetTile({5, 1, 1}), nullptr);
}

TEST(TileMapTest, LocalPositionsRoundToFiveDecimalsBeforeTruncating) {
  PlacedTower t;
  TileMap& m = *t.maps[1];
  // To five decimals 0.999999 becomes 1 and falls in column 1, although plain truncation would
  // give 0. The 0.99 in the next line is far enough from 1 to stay in column 0.
  EXPECT_EQ(m.GetCoordFromLocalPosition({0.999999f, -0.4999999f, 0}), Coord(1, 1, 0));
  EXPECT_EQ(m.GetCoordFromLocalPosition({0.99f, -1.99f, 0}), Coord(1, 0, 1));
  EXPECT_EQ(m.LocalPosition({3, 2}), eng::Vec3(3.5f, -2.5f, 0));
  // Every tile got its coordinate from its position.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(t.maps[0]->TileAt(x, 4)->Coord, Coord(0, x, 4));
}

TEST(TileMapTest, WorldPositionsAndCoordsRoundTrip) {
  PlacedTower t;
  t.world->Ready = true;
  t.MoveCamera(-6);
  t.engine.RunFrame();  // the streaming window activates all three
  EXPECT_EQ(t.world->MaxActiveSection(), 2);
  // Section 2 starts at -11, so the centre of its row 1 is -11 - 1.5 = -12.5; column 4 gives -5.5
  // + 4.5 = -1.
  EXPECT_EQ(t.world->GetPositionFromCoord({2, 4, 1}), eng::Vec3(-1.0f, -12.5f, 0));
  for (Coord c : {Coord(0, 4, 0), Coord(0, 2, 9), Coord(1, 7, 0), Coord(2, 10, 3)})
    EXPECT_EQ(t.world->GetCoordFromPosition(t.world->GetPositionFromCoord(c)), c) << c.ToString();
  eng::TestLog log;
  EXPECT_EQ(t.world->GetPositionFromCoord({7, 0, 0}), eng::Vec3());
  EXPECT_TRUE(log.Contains("GetPositionFromCoord called with invalid coord (7, 0, 0)"));
}

TEST(TileMapTest, MoveKeepsTheMatrixConsistentAndWarns) {
  PlacedTower t;
  WorldObject* block = t.maps[0]->TileAt(5, 1);
  block->MoveCoord({0, 5, 2});
  EXPECT_EQ(t.maps[0]->TileAt(5, 1), nullptr);
  EXPECT_EQ(t.maps[0]->TileAt(5, 2), block);
  EXPECT_EQ(block->Coord, Coord(0, 5, 2));

  eng::TestLog log;
  // The tower has 15 rows, so row 20 lies below it. The old cell is given up all the same, and the
  // block ends in no cell.
  block->MoveCoord({0, 5, 20});
  EXPECT_TRUE(log.Contains("Trying to move to invalid coord (0, 5, 20)"));
  EXPECT_EQ(t.maps[0]->TileAt(5, 2), nullptr);

  WorldObject* wall = t.maps[0]->TileAt(0, 0);
  wall->Coord = {0, 0, 0};
  t.world->Move(*wall, {0, 1, 0});
  EXPECT_TRUE(log.Contains("Replacing Wall (WorldObject) with Wall (WorldObject)"));
  EXPECT_EQ(t.maps[0]->TileAt(1, 0), wall);
  EXPECT_EQ(t.maps[0]->TileAt(0, 0), nullptr);
}

TEST(TileMapTest, RemoveCoordClearsOnlyItsOwnCell) {
  PlacedTower t;
  WorldObject* block = t.maps[0]->TileAt(5, 1);
  WorldObject* wall = t.maps[0]->TileAt(0, 1);
  eng::TestLog log;
  wall->Coord = {0, 5, 1};  // names another object's cell
  // Removal compares the cell's content with the caller, so a wrong Coord cannot clear a tile that
  // belongs to another object.
  wall->RemoveCoord();
  EXPECT_TRUE(log.Contains("Trying to remove WorldObject not in the matrix"));
  EXPECT_EQ(t.maps[0]->TileAt(5, 1), block);
  block->RemoveCoord();
  EXPECT_EQ(t.maps[0]->TileAt(5, 1), nullptr);
}

// A tile with one side piece per side combination, to see which borders it draws.
struct DressedTile {
  WorldObject* tile;
  TileParts* parts;
};

// Builds the tile by hand and enters it in the matrix of the given map. c.Section is stored on the
// tile but does not choose the map, so the two must belong together.
DressedTile AddDressedTile(eng::Engine& e, TileMap& map, Coord c, const std::string& id) {
  eng::SceneObject& o = e.CreateObject("Dressed", map.TilesParent.Get());
  WorldObject& wo = o.Add<WorldObject>();
  wo.TemplateId = id;
  wo.Coord = c;
  eng::SceneObject& visual = e.CreateObject("Visual", &o);
  for (const char* n : {"Left", "Right", "Top", "Down"}) e.CreateObject(n, &visual);
  TileParts& parts = visual.Add<TileParts>();
  parts.Initialize();
  wo.TileParts.emplace_back(&parts);
  map.SetTileAt(c.x, c.y, &wo);
  return {&wo, &parts};
}

bool Shown(TileParts& p, const char* child) {
  return p.Owner().Child(child)->ActiveSelf();
}

TEST(TileMapTest, SidesFollowMatchingNeighbours) {
  PlacedTower t;
  TileMap& m = *t.maps[0];
  m.SideMatch()["cube"] = {"partner"};
  m.SideMatch()["partner"] = {"cube"};
  m.Remove({0, 5, 1});
  DressedTile d = AddDressedTile(t.engine, m, {0, 5, 1}, "cube");
  AddDressedTile(t.engine, m, {0, 6, 1}, "partner");  // right: the matching partner
  // Only a side facing a matching id loses its border; an empty cell and, further down, the
  // unlisted "other" keep it.
  m.UpdateSides(d.tile);
  EXPECT_TRUE(Shown(*d.parts, "Left"));
  EXPECT_FALSE(Shown(*d.parts, "Right"));
  EXPECT_TRUE(Shown(*d.parts, "Top"));
  EXPECT_TRUE(Shown(*d.parts, "Down"));
  // No neighbour at all: those sides were empty at the first update, the right one had a tile.
  EXPECT_EQ(d.parts->InitialEmptySides(), TileSide::Right);

  AddDressedTile(t.engine, m, {0, 5, 0}, "other");  // top: another material still gets a border
  m.Remove({0, 6, 1});                              // removing the partner re-dresses its neighbours
  EXPECT_TRUE(Shown(*d.parts, "Right"));
  EXPECT_TRUE(Shown(*d.parts, "Top"));

  d.tile->TileParts.emplace_back(nullptr);
  eng::TestLog log;
  m.UpdateSides(d.tile);
  EXPECT_TRUE(log.Contains("null TilePart in Dressed (WorldObject)"));
}

TEST(TileMapTest, InstantiateFromTemplatePlacesAndWarnsOverExistingTile) {
  PlacedTower t;
  eng::SceneObject& coin = test::MakeTileTemplate(t.engine, "CoinCube", "coin");
  t.world->Templates.push_back({"CoinCube", &coin});
  TileMap& m = *t.maps[2];
  // The section of -1 is replaced by the map's own index, 2. The name must already be in
  // world->Templates, hence the entry added above.
  WorldObject* wo = m.InstantiateFromTemplate("CoinCube", {-1, 4, 2});
  EXPECT_EQ(wo->Owner().Name(), "CoinCube");
  EXPECT_EQ(wo->Coord, Coord(2, 4, 2));
  EXPECT_EQ(m.TileAt(4, 2), wo);
  EXPECT_EQ(wo->Owner().Parent(), m.TilesParent.Get());
  EXPECT_EQ(wo->Owner().GetTransform().Position(), t.world->GetPositionFromCoord({2, 4, 2}));
  eng::TestLog log;
  // The template object itself can be passed in place of its name, and (4, 2) is still held by the
  // first coin.
  m.InstantiateFromTemplate(coin, {4, 2});
  EXPECT_TRUE(log.Contains("Instantiating over existing tile"));
}

}  // namespace
}  // namespace quarn
