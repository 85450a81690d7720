/*
 * Runs the shipped game and inspects the decoration laid behind the tower's cells, first in the
 * normal tower and then in the Halloween one. A game resumed at level 8 supplies live sections; a
 * shared checker walks their background cells, compares them with the feature list of the
 * Background component and adds to counters that the tests assert on. The first test also moves
 * the digger down between checks, then frees one section and compares the pool's count. World and
 * Pool are reached as singletons, so the game must be ready before they are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/mechanics/Digger.hpp"
#include "game/world/Background.hpp"
#include "game/world/Pool.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// The shipped game resumed at a level, ready, with the sections below the start streamed in.
struct TowerAt : MainGame {
  explicit TowerAt(int level)
      : MainGame(7, [level](SaveGame& s) {
          s.SetTutorialComplete(true);
          s.SetWorldLevel(level);
        }) {
    // HasInstance is tested first so that game() is not called before a game exists. The tests
    // take a result above 0 to mean that the game got ready within the limit.
    ready = RunUntil([&] { return Game::HasInstance() && game().Ready() && !game().Loading(); }, 1500);
  }
  int ready = -1;
};

bool IsBorder(const WorldObject* tile) {
  if (!tile) return false;
  const auto& ids = World::Instance().BorderIds();
  return std::find(ids.begin(), ids.end(), tile->TemplateId) != ids.end();
}

// A negative alignment matches any; otherwise both name and alignment must agree. The first match
// wins, and the pointer refers into bg.Features.
const BackgroundFeature* FeatureNamed(const Background& bg, const std::string& name, int alignment) {
  for (const BackgroundFeature& f : bg.Features)
    if (f.Name() == name && (alignment < 0 || int(f.AlignmentType) == alignment)) return &f;
  return nullptr;
}

// Every interior cell of every section with a background holds a wall piece, a feature's copy or the
// marker of a feature's other cells; a feature covers only empty cells; torches lean on the wall.
void CheckSections(Background& bg, int& features, std::set<std::string>& kinds) {
  World& world = World::Instance();
  for (int i = 0; i < int(world.Sections.size()); ++i) {
    TileMap* map = world.GetSection(i);
    if (!map || !map->HasBackground) continue;
    for (int y = 0; y < map->Rows; ++y)
      for (int x = 0; x < map->Columns; ++x) {
        eng::SceneObject* piece = map->BackgroundAt(x, y).Get();
        // Only a feature's own copy gets past here; its marker cells are checked from that copy,
        // below.
        if (!piece || piece == bg.PlaceHolder() || piece->Name() == Background::WallKey) continue;
        SCOPED_TRACE(map->Owner().Name() + " " + piece->Name() + " at " + std::to_string(x) + "," +
                     std::to_string(y));
        EXPECT_NE(map->Index, 0) << "the first section gets only wall pieces";
        const bool leftWall = IsBorder(map->TileAt(x - 1, y)), rightWall = IsBorder(map->TileAt(x + 1, y));
        const BackgroundFeature* f = FeatureNamed(bg, piece->Name(), -1);
        // A fatal assertion leaves only this function, which must return void for it, so the
        // counts go back through reference parameters.
        ASSERT_NE(f, nullptr);
        if (piece->Name() == "Torch" || piece->Name() == "Cobweb") {
          EXPECT_TRUE(leftWall || rightWall);
        }
        if (map->IsLoadingSection) {
          EXPECT_TRUE(f->UseWhenLoading);
        }
        for (int c = 0; c < f->Columns; ++c)
          for (int r = 0; r < f->Rows; ++r) {
            // A feature can reach past its map's last row, so each cell is looked up in the
            // section that the normalized coordinate names.
            const Coord cell = world.NormalizeCoord({map->Index, x + c, y + r});
            TileMap* m = world.GetSection(cell.Section);
            ASSERT_NE(m, nullptr);
            // A 2 by 2 feature at (3, 4) has its copy there and the shared marker at (4, 4), (3,
            // 5) and (4, 5).
            EXPECT_EQ(m->BackgroundAt(cell.x, cell.y).Get(), (c == 0 && r == 0) ? piece : bg.PlaceHolder());
            const WorldObject* tile = m->TileAt(cell.x, cell.y);
            EXPECT_FALSE(IsBorder(tile));
          }
        // This counts sightings: a feature still loaded at the next call is counted again, while
        // the set keeps each name once.
        ++features;
        kinds.insert(piece->Name());
      }
  }
}

TEST(BackgroundTest, FeaturesBreakUpTheWallWhereTheyFitAndGoBackToThePool) {
  TowerAt g(8);
  ASSERT_GT(g.ready, 0);
  Background* bg = World::Instance().GetSection(0)->Background->Get<Background>();
  ASSERT_NE(bg, nullptr);
  ASSERT_NE(FeatureNamed(*bg, "Torch", int(AlignmentType::Left)), nullptr);
  ASSERT_NE(FeatureNamed(*bg, "Torch", int(AlignmentType::Right)), nullptr);
  int features = 0;
  std::set<std::string> kinds;
  for (int step = 0; step < 6; ++step) {
    CheckSections(*bg, features, kinds);
    // Further down the tower more sections stream in and the passed ones are released.
    g.game().Digger->Owner().GetTransform().Translate({0, -12, 0});
    // The condition is never true, so the whole budget is spent and streaming can catch up.
    g.RunUntil([] { return false; }, 30);
  }
  EXPECT_GT(features, 3);
  EXPECT_GE(kinds.size(), 3u) << "the weights pick more than one kind";
  EXPECT_EQ(kinds.count("Cobweb"), 0u);

  // Releasing a section hands every piece back.
  World& world = World::Instance();
  Pool& pool = Pool::Instance();
  TileMap* map = nullptr;
  for (int i = 1; i < int(world.Sections.size()) && !map; ++i) {
    if (TileMap* m = world.GetSection(i); m && m->HasBackground) map = m;
  }
  ASSERT_NE(map, nullptr);
  // Other sections hold wall pieces too, so only the difference counts: with 200 out and 60 in
  // this section, 140 must remain.
  const int out = pool.HandedOut(Background::WallKey);
  int walls = 0;
  for (const auto& piece : map->BackgroundMatrix) walls += piece && piece->Name() == Background::WallKey;
  ASSERT_GT(walls, 0);
  map->FreeBackground();
  EXPECT_EQ(pool.HandedOut(Background::WallKey), out - walls);
  for (const auto& piece : map->BackgroundMatrix) EXPECT_FALSE(piece);
}

TEST(BackgroundTest, TheHalloweenTowerAddsCobwebsPumpkinsAndBatsOutOfSeason) {
  TowerAt g(8);
  ASSERT_GT(g.ready, 0);
  // June: the player's tower button switches towers whatever the date.
  SaveGame::Instance().SetCurrentTower("Halloween");
  g.game().Restart(true);
  // The restart builds the tower anew, so readiness is awaited again before the background is
  // fetched.
  ASSERT_GT(g.RunUntil([&] { return g.game().Ready() && !g.game().Loading(); }, 1500), 0);
  EXPECT_EQ(g.game().CurrentWorld(), WorldEvent::Halloween);
  Background* bg = World::Instance().GetSection(0)->Background->Get<Background>();
  ASSERT_NE(bg, nullptr);
  for (const char* name : {"Cobweb", "Pumpkin", "Bats", "Window", "Torch"})
    EXPECT_NE(FeatureNamed(*bg, name, -1), nullptr) << name;
  EXPECT_NE(FeatureNamed(*bg, "Cobweb", int(AlignmentType::Left)), nullptr);
  EXPECT_NE(FeatureNamed(*bg, "Cobweb", int(AlignmentType::Right)), nullptr);
  int features = 0;
  std::set<std::string> kinds;
  CheckSections(*bg, features, kinds);
  EXPECT_GT(features, 0);
}

}  // namespace
}  // namespace quarn::test
