// Building sections from catalogue records with the shipped tile templates, and scattering fireflies
// over a level built that way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/CameraTarget.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/Spike.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/world/CoinSpawner.hpp"
#include "game/world/CubeRandomizeActive.hpp"
#include "game/world/CubeRandomizeAlt.hpp"
#include "game/world/RandomizeEnemies.hpp"
#include "game/world/RandomizeStartPosition.hpp"
#include "game/world/SectionData.hpp"
#include "game/world/SectionRandomize.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace quarn {
namespace {

// Gives the tile template's name for a glyph. Any other character, such as the dot the grids use,
// gives null and leaves the cell empty.
const char* TemplateOf(char glyph) {
  switch (glyph) {
    case '#':
      return "TowerWall";
    case '=':
      return "Cube";
    case 'X':
      return "UnbreakableCube";
    case '>':
      return "FireballThrower";
    case 'c':
      return "CoinCube";
    case 'k':
      return "Crab";
    case 'U':
      return "PowerUpCube";
    case 'p':
      return "Pigeon";
    case 'M':
      return "MovingCube";
    case '!':
      return "Spike";
    default:
      return nullptr;
  }
}

// A record from a grid of the glyphs above, flags as the templates give them.
SectionData Record(const std::string& name, const std::vector<std::string>& grid) {
  SectionData d;
  d.Name = name;
  d.Rows = static_cast<int>(grid.size());
  // Every row is read at 11 columns without a check, so each string in a grid must be at least
  // that long.
  d.Columns = 11;
  d.Width = 7;
  d.Flippable = false;
  for (int y = 0; y < d.Rows; ++y)
    for (int x = 0; x < 11; ++x)
      if (const char* t = TemplateOf(grid[static_cast<size_t>(y)][static_cast<size_t>(x)])) {
        Cube c;
        // The section index stays -1 because a record is not yet placed in the world.
        c.Coord = {-1, x, y};
        c.CubeTemplate = t;
        c.Hermetic = std::string(t) == "Cube" || std::string(t) == "UnbreakableCube" || std::string(t) == ">";
        if (grid[static_cast<size_t>(y)][static_cast<size_t>(x)] == '>') c.Direction = {1, 0, 0};
        c.EnableOnlyOnUnbreakable = grid[static_cast<size_t>(y)][static_cast<size_t>(x)] == '!';
        // Records are added row by row from the left and empty cells take no index. In
        // "##=X>..c.##" the walls are 0 and 1, then = is 2, X is 3, > is 4 and c is 5. Tests that
        // pick out d.Cubes[i] rely on this order.
        d.Cubes.push_back(c);
      }
  return d;
}

// Lets a test choose the tower by setting a field; it must do so before it generates a section,
// since the templates are picked at that point.
struct WorldLink : test::TestLink {
  WorldEvent tower = WorldEvent::Default;
  WorldEvent CurrentWorld() override { return tower; }
};

class SectionBuildTest : public testing::Test {
 protected:
  SectionBuildTest() {
    eng::RegisterPhysicsTypes(engine);
    RegisterGameTypes(engine);
    world = &engine.CreateObject("World").Add<World>();
    world->SetGameLink(&link);
    pool = &engine.CreateObject("Pool").Add<Pool>();
    // One border template is enough for the sections placed here.
    world->BorderTemplates = {
        eng::Ref<eng::SceneObject>(engine.Assets().Template("templates/TowerWall.json"))};
    // Cube comes first because a test compares it with HalloweenTemplates[0].
    for (const char* name : {"Cube", "Background"})
      world->HalloweenTemplates.emplace_back(
          engine.Assets().Template(std::string("templates/halloween/") + name + ".json"));
    pool->WarmUp(CoinSpawner::CoinKey, *engine.Assets().Template("templates/CoinCube.json"), 20);
  }

  // Builds, places and initialises the record below the last placed section.
  TileMap& Place(const SectionData& d) {
    eng::SceneObject* tmpl = world->GenerateSection(d);
    TileMap* map = world->InstantiateSection(*tmpl);
    // Read before the new map is added, since back() would otherwise return the new map itself and
    // it would be placed below itself.
    TileMap* previous = world->Sections.empty() ? nullptr : world->Sections.back().Get();
    world->Sections.emplace_back(map);
    world->InitializeSection(*map, previous, 1);
    world->InitializeTiles(*map);
    // The template is asleep, so the copy is woken here, after its tiles have been set up.
    map->Owner().SetActive(true);
    return *map;
  }

  // Declared before the engine, so it is constructed first and destroyed after it.
  eng::TestLog log;
  eng::Engine engine;
  World* world = nullptr;
  Pool* pool = nullptr;
  WorldLink link;
};

TEST_F(SectionBuildTest, ARecordBecomesAnAsleepTemplateWithItsTilesAndSettings) {
  SectionData d = Record("Transition7Test", {"##=X>..c.##", "##.......##", "##=======##"});
  d.IsTransition = true;
  d.Flippable = true;
  d.Cubes[0].Outleft = true;
  d.Cubes[1].Hermetic = false;  // the record, not the template, decides
  // Records 3 and 4 (the >, then c) as a two-way pair; record 5 with a likelihood and a start cell.
  d.Cubes[2].AlternativeIndex = 4;
  // Record 2 names record 4 by its index in the list, which generation has to turn into a
  // reference to the tile built from it.
  d.Cubes[2].InactiveAlternative = true;
  d.Cubes[5].HasCubeRandomizeActiveScript = true;
  d.Cubes[5].Likelihood = 0.25f;
  d.Cubes[6].HasRandomizeStartPositionScript = true;
  d.Cubes[6].RandomizeStartPositionPossibleCoords = {{-1, 3, 1}};
  d.HasSectionRandomizerScript = true;
  d.RandomizeMid = true;
  d.HasRandomizeEnemiesScript = true;
  d.Enemies = {"Crab"};
  d.Positions = {{-1, 4, 1}};
  d.Count = 1;
  eng::SceneObject* root = world->GenerateSection(d);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Transition7Test");
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(root->Parent(), world->GeneratedSections());
  TileMap* map = root->Get<TileMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Rows, 3);
  EXPECT_EQ(map->Columns, 11);
  EXPECT_TRUE(map->Flippable);
  EXPECT_TRUE(map->IsTransition);
  EXPECT_EQ(map->Background.Get(), nullptr);  // the default tower's list has no "Background" here
  // The record sets no start position, so no marker is made.
  EXPECT_EQ(root->Child("StartPosition"), nullptr);
  ASSERT_EQ(map->TilesParent.Get(), root->Child("Tiles"));

  const auto& tiles = root->Child("Tiles")->Children();
  // One tile per record and in the same order, which lets the checks below use a record's index
  // for its tile.
  ASSERT_EQ(tiles.size(), d.Cubes.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    WorldObject* wo = tiles[i]->Get<WorldObject>();
    ASSERT_NE(wo, nullptr);
    EXPECT_EQ(tiles[i]->Name(), d.Cubes[i].CubeTemplate);
    EXPECT_EQ(wo->Coord, d.Cubes[i].Coord);
    EXPECT_EQ(wo->Hermetic, d.Cubes[i].Hermetic) << i;
    // The tile must sit where its own map puts that cell, so the expected place is asked of the
    // map and not written out.
    EXPECT_EQ(tiles[i]->GetTransform().LocalPosition(), map->LocalPosition(d.Cubes[i].Coord));
  }
  EXPECT_TRUE(tiles[0]->Get<WorldObject>()->Outleft);
  auto* source = tiles[4]->Get<ArrowSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Direction, eng::Vec3(1, 0, 0));
  auto* alt = tiles[2]->Get<CubeRandomizeAlt>();
  ASSERT_NE(alt, nullptr);
  EXPECT_EQ(alt->Alternative.Get(), tiles[4]);
  EXPECT_TRUE(alt->InactiveAlternative);
  // The link goes one way: only the record that names an alternative gets the component, not the
  // tile it names.
  EXPECT_EQ(tiles[4]->Get<CubeRandomizeAlt>(), nullptr);
  ASSERT_NE(tiles[5]->Get<CubeRandomizeActive>(), nullptr);
  EXPECT_EQ(tiles[5]->Get<CubeRandomizeActive>()->Likelihood, 0.25f);
  ASSERT_NE(tiles[6]->Get<RandomizeStartPosition>(), nullptr);
  EXPECT_EQ(tiles[6]->Get<RandomizeStartPosition>()->PossibleCoords.size(), 1u);
  EXPECT_TRUE(root->Get<SectionRandomize>()->RandomizeMid);
  auto* enemies = root->Get<RandomizeEnemies>();
  ASSERT_NE(enemies, nullptr);
  ASSERT_EQ(enemies->Enemies.size(), 1u);
  // The record holds a name, and the component must hold the object found for it.
  EXPECT_EQ(enemies->Enemies[0]->Name(), "Crab");
  EXPECT_EQ(enemies->Count, 1);

  // The transition's camera framing: a target at the record's place with the frame as its child.
  eng::SceneObject* target = root->Child("CameraTarget");
  ASSERT_NE(target, nullptr);
  ASSERT_NE(target->Get<CameraTarget>(), nullptr);
  eng::SceneObject* frame = target->Child("Frame");
  ASSERT_NE(frame, nullptr);
  // Comparing pointers shows that the target uses this child's collider and not another one.
  EXPECT_EQ(target->Get<CameraTarget>()->Frame.Get(), frame->Get<eng::BoxCollider>());
  EXPECT_TRUE(frame->Get<eng::BoxCollider>()->IsTrigger);
}

TEST_F(SectionBuildTest, AStartPositionGivesAMarkerAndTheHalloweenTowerItsVariants) {
  SectionData d = Record("W7_Spooky", {"##=......##"});
  d.StartPosition = {6.5f, -0.5f, 0};
  // Set ahead of GenerateSection, which asks the link for the current tower.
  link.tower = WorldEvent::Halloween;
  eng::SceneObject* root = world->GenerateSection(d);
  eng::SceneObject* marker = root->Child("StartPosition");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetTransform().LocalPosition(), d.StartPosition);
  EXPECT_EQ(root->Get<TileMap>()->StartPosition.Get(), marker);
  // The Halloween list does have a Background, so this tower gets one where the default tower gets
  // none.
  ASSERT_NE(root->Get<TileMap>()->Background.Get(), nullptr);
  // The variant's look, the default's name.
  eng::SceneObject* cube = root->Child("Tiles")->Children()[2];
  // Index 2, after the two walls.
  EXPECT_EQ(cube->Name(), "Cube");
  EXPECT_EQ(world->CubeTemplate("Cube"), world->HalloweenTemplates[0].Get());
  EXPECT_EQ(world->DragonChildName(), std::string("Dragon_Halloween"));
}

TEST_F(SectionBuildTest, APigeonPerchedOutrightIsTurnedToLookTheOtherWay) {
  SectionData d = Record("W7_Perch", {"##p.p.=..##"});
  // Records 0 and 1 are the walls; then the two pigeons and the cube.
  d.Cubes[3].Outright = true;
  d.Cubes[4].Outright = true;  // a plain cube is not turned
  eng::SceneObject* root = world->GenerateSection(d);
  const auto& tiles = root->Child("Tiles")->Children();
  // Turns the x axis by the tile's rotation and keeps the x part: 1 means the tile is as it was,
  // -1 that it has been turned half round. The checks allow a small error for the rotation
  // arithmetic.
  auto facing = [&](size_t i) { return (tiles[i]->GetTransform().Rotation() * eng::Vec3{1, 0, 0}).x; };
  EXPECT_NEAR(facing(2), 1, 1e-4);
  EXPECT_NEAR(facing(3), -1, 1e-4);
  EXPECT_NEAR(facing(4), 1, 1e-4);
}

TEST_F(SectionBuildTest, ASpikeOnlyOnUnbreakableStaysOnlyOverSteel) {
  // The spikes stand at x = 2, 4 and 6 in row 0. In row 1, which lies below, there is an
  // unbreakable cube under the first, a plain cube under the second and nothing under the third.
  TileMap& map = Place(Record("W7_Spikes", {
                                               "##!.!.!..##",
                                               "##X.=....##",
                                           }));
  int active = 0;
  for (eng::SceneObject* tile : map.Owner().Child("Tiles")->Children())
    active += tile->Get<Spike>() && tile->ActiveSelf();
  EXPECT_EQ(active, 1);
  // The cast gives null both for an empty cell and for a tile of another kind.
  EXPECT_NE(dynamic_cast<Spike*>(map.TileAt(2, 0)), nullptr) << "over steel";
  EXPECT_TRUE(map.TileAt(2, 0)->Owner().ActiveSelf());
  EXPECT_TRUE(dynamic_cast<Spike*>(map.TileAt(2, 0))->EnableOnlyOnUnbreakable);
  // A dropped spike must also leave the grid, or its cell would still count as taken.
  EXPECT_EQ(map.TileAt(4, 0), nullptr) << "over a breakable cube";
  EXPECT_EQ(map.TileAt(6, 0), nullptr) << "over nothing";
}

TEST_F(SectionBuildTest, ASceneRootWithoutTilesKeepsItsTilesAndWarns) {
  eng::SceneObject& root = engine.CreateObject("Start");
  // The object gets a TileMap but no child named Tiles, so there is no place for new tiles and the
  // rebuild can only warn.
  root.Add<TileMap>();
  world->RebuildSceneSection(root, Record("Start", {"##=......##"}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Couldn't generate new tiles!"));
}

TEST_F(SectionBuildTest, CoinsSkipRowsWithShootersAndCellsBetweenUnbreakables) {
  Place(Record("W7_Top", {"##.......##"}));  // section 0 never takes coins
  TileMap& map = Place(
      Record("W7_Coins", {
                             "##>......##",  // 0: a fireball thrower: no coin in the row
                             "##.......##",  // 1: open
                             "##X.X=.c.##",  // 2: (3,2) flanked by unbreakables, (6,2) by a block and a coin
                             "##=======##",  // 3: full
                         }));
  // The level lists the section under test alone, while neighbouring cells are looked up through
  // the world.
  std::vector<eng::Ref<TileMap>> level{&map};
  std::vector<std::vector<Coord>> rows = CoinSpawner::CandidateRows(*world, level);
  std::vector<Coord> all;
  // The grouping by row does not matter here, so the candidates are joined into one list to
  // search.
  for (auto& r : rows) all.insert(all.end(), r.begin(), r.end());
  auto has = [&](int x, int y) {
    return std::find(all.begin(), all.end(), Coord(map.Index, x, y)) != all.end();
  };
  // Columns 2 to 8 are the inside of the section, between walls two tiles thick.
  for (int x = 2; x <= 8; ++x) EXPECT_FALSE(has(x, 0)) << x;
  EXPECT_FALSE(has(3, 2));
  EXPECT_TRUE(has(6, 2));   // a breakable block beside it: she can break her way to the coin
  EXPECT_FALSE(has(8, 2));  // a coin on one side, the wall on the other
  // (3, 1) is left out because the cell below it is walled in.
  EXPECT_FALSE(has(3, 1));
  EXPECT_TRUE(has(5, 1));
  EXPECT_TRUE(CoinSpawner::UnbreakableSides(*world, {map.Index, 3, 2}));
  EXPECT_TRUE(CoinSpawner::IsUnbreakableOrCoin(map.TileAt(7, 2)));
  EXPECT_FALSE(CoinSpawner::IsUnbreakableOrCoin(map.TileAt(5, 2)));
  // An empty cell is no obstacle, and null must be accepted because the cells beside a candidate
  // are often empty.
  EXPECT_FALSE(CoinSpawner::IsUnbreakableOrCoin(nullptr));
}

TEST_F(SectionBuildTest, CoinsLeaveTheWayOfAMovingBlockFree) {
  Place(Record("W7_Top", {"##.......##"}));
  // The moving cube stands at (5, 1), so the cells in its way are (5, 0) above and (5, 2) below.
  TileMap& map = Place(Record("W7_Lift", {"##.......##", "##...M...##", "##.......##", "##=======##"}));
  std::vector<eng::Ref<TileMap>> level{&map};
  std::vector<Coord> all;
  for (auto& r : CoinSpawner::CandidateRows(*world, level)) all.insert(all.end(), r.begin(), r.end());
  auto has = [&](int x, int y) {
    return std::find(all.begin(), all.end(), Coord(map.Index, x, y)) != all.end();
  };
  EXPECT_FALSE(has(5, 0)) << "it swings up into this cell";
  EXPECT_FALSE(has(5, 2)) << "and down into this one";
  // The columns on either side stay open, which shows that only the block's own column is barred
  // and not the whole row.
  EXPECT_TRUE(has(4, 0));
  EXPECT_TRUE(has(6, 2));
}

TEST_F(SectionBuildTest, CoinsFillTheBudgetOrWarnWhatIsLeft) {
  Place(Record("W7_Top", {"##.......##"}));
  std::vector<std::string> grid(10, "##.......##");
  TileMap& big = Place(Record("W7_Big", grid));
  TileMap& transition = Place(Record("Transition7A", grid));
  // Has to be set before the coins are spawned, since it is what keeps them out of this section.
  transition.IsTransition = true;
  engine.SharedRandom().Seed(11);
  std::vector<eng::Ref<TileMap>> level{&big, &transition};
  // The result is the part of the budget that could not be placed, so 0 means that all of it was
  // used.
  EXPECT_EQ(CoinSpawner::SpawnCoins(*world, level, engine.SharedRandom(), 500), 0);
  int coins = 0;
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < big.Rows; ++y) {
      WorldObject* wo = big.TileAt(x, y);
      // Walls and empty cells are passed over, leaving the coins alone to be counted.
      if (!wo || wo->WorldObjectType != WorldObjectType::Coin) continue;
      ++coins;
      // A placed coin must agree with the grid in three ways: it names the cell it occupies, it is
      // awake, and it stands at that cell's position in the world.
      EXPECT_EQ(wo->Coord, Coord(big.Index, x, y));
      EXPECT_TRUE(wo->Owner().ActiveSelf());
      EXPECT_EQ(wo->Owner().GetTransform().Position(), world->GetPositionFromCoord(wo->Coord));
    }
  // A coin is worth 20, so the budget of 500 takes 500 / 20 = 25 of them.
  EXPECT_EQ(coins, 25);
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < transition.Rows; ++y)
      EXPECT_TRUE(x < 2 || x > 8 || !transition.TileAt(x, y))
          << "coin in the transition at " << x << "," << y;
  // One row of seven cells cannot hold 500 fireflies.
  TileMap& small = Place(Record("W7_Small", {"##.......##", "##=======##"}));
  std::vector<eng::Ref<TileMap>> tight{&small};
  // Seven free cells take 7 * 20 = 140 of the 500, which leaves the 360 named in the warning.
  EXPECT_EQ(CoinSpawner::SpawnCoins(*world, tight, engine.SharedRandom(), 500), 500 - 7 * 20);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning,
                   "Not enought coins in level to fulfill coins per level minimum (remainingCoins: 360)."));
}

TEST_F(SectionBuildTest, ASelectorKeepsAllButOneCubeAndOffersTheKindsTheLastCubeFirst) {
  struct Case {
    std::vector<std::string> available;
    std::vector<std::string> offered;  // left to right
    std::vector<std::string> left;     // still available afterwards
  };
  // The kinds are handed out from the right: the last cube takes the first one, Parachute, and the
  // cube left of it takes Magnet. One cube of the three is dropped, so at most two kinds go and
  // Armor stays available. With a single kind one cube remains, with none no cube does.
  const Case cases[] = {{{"Parachute", "Magnet", "Armor"}, {"Magnet", "Parachute"}, {"Armor"}},
                        {{"Parachute"}, {"Parachute"}, {}},
                        {{}, {}, {}}};
  engine.SharedRandom().Seed(12);
  int lastKept = 0;
  // Which cube goes is random, so the cases are repeated to meet the different outcomes.
  for (int round = 0; round < 20; ++round)
    for (const Case& c : cases) {
      // Set anew for every case, because setting up the cubes takes the offered kinds out of this
      // list.
      world->AvailablePowerUps = c.available;
      TileMap& map = Place(Record("PowerUpSelector", {"##.U.U.U.##"}));
      world->SetUpPowerUpCubes(map);
      engine.RunFrame();  // the dropped cubes go
      std::vector<std::string> offered;
      for (int x = 0; x < 11; ++x)
        if (auto* cube = dynamic_cast<PowerUpCube*>(map.TileAt(x, 0))) {
          ASSERT_FALSE(cube->Owner().Dead());
          offered.push_back(cube->PowerUp);
          // The cubes stand at x = 3, 5 and 7, so this counts the times the last one is still
          // there.
          lastKept += x == 7;
        }
      EXPECT_EQ(offered, c.offered);
      EXPECT_EQ(world->AvailablePowerUps, c.left);
    }
  // The last cube of the three is never the one dropped, so with two kinds on offer it always stays.
  EXPECT_GE(lastKept, 20 * 2);
}

}  // namespace
}  // namespace quarn
