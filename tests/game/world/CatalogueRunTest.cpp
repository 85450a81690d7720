// The tower the game plays, built from the shipped content: a whole generated run streamed past a camera
// that the test moves down, with the tower's occupancy checked after every fixed step.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/CatalogueLevelSource.hpp"
#include "game/world/WorldInvariants.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace quarn {
namespace {

// Runs the occupancy check after the world's own fixed step.
class InvariantProbe : public eng::ComponentOf<InvariantProbe> {
 public:
  WorldInvariants Invariants;
  int Steps = 0;
  void OnFixedStep() override {
    if (!World::HasInstance()) return;
    ++Steps;
    Invariants.Check(World::Instance());
  }
  static void Describe(eng::TypeBuilder<InvariantProbe>& t) {
    t.Name("InvariantProbe").Base<eng::Component>();
  }
};

struct ShopLink : test::TestLink {
  WorldEvent tower = WorldEvent::Default;
  WorldEvent CurrentWorld() override { return tower; }
  bool TutorialComplete() override { return false; }
  bool ShopEnabled() override { return true; }
  std::vector<std::string> OfferablePowerUps() override { return {"BombX1", "Parachute", "Magnet"}; }
};

// The real level source on the shipped content; the world boots itself on its first frame.
struct CatalogueRun : test::BasicWorldSetup<ShopLink> {
  CatalogueLevelSource source{engine.Assets()};
  InvariantProbe* probe = nullptr;

  explicit CatalogueRun(int saveLevel = 1) {
    SaveGame::Instance().SetWorldLevel(saveLevel);
    world->SetLevelSource(&source);
    AddHeroineStandIn();
    probe = &engine.CreateObject("Probe").Add<InvariantProbe>();
  }

  // One frame with the camera and the heroine's stand-in at y.
  void StepAt(float y) {
    PlaceAt(y);
    engine.RunFrame();
  }
};

bool RowHasShooter(const TileMap& map, int row) {
  for (int x = 0; x < map.Columns; ++x) {
    WorldObject* wo = map.TileAt(x, row);
    if (dynamic_cast<ArrowSource*>(wo) || dynamic_cast<ThwompCube*>(wo)) return true;
  }
  return false;
}

TEST(CatalogueRunTest, AWholeGeneratedRunOfTheShippedContentStreamsPastTheCamera) {
  eng::TestLog log;
  CatalogueRun r;
  ASSERT_TRUE(r.WaitReady(600));
  ASSERT_EQ(r.world->LevelIndex(), 0);
  const RunInfo& run = r.source.Run();
  ASSERT_EQ(run.LevelInfos.size(), 12u);
  // Level 1: the start scene, the tutorial (not yet complete) and two selectors for three power-ups.
  const std::vector<SectionData>& first = run.LevelInfos[0].SectionsData;
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ(first[0].Name, "Start");
  EXPECT_EQ(first[1].Name, "Tutorial");
  EXPECT_EQ(first[2].Name, "PowerUpSelector");
  EXPECT_EQ(first[3].Name, "PowerUpSelector");
  EXPECT_EQ(run.LevelInfos[11].SectionsData.back().Name, "End");
  // The two selectors share the three kinds on offer: two cubes in the first, one in the second.
  std::vector<int> offered;
  for (const auto& ref : r.world->Sections) {
    TileMap* map = ref.Get();
    if (!map || map->Owner().Name() != "PowerUpSelector") continue;
    int n = 0;
    for (int x = 0; x < map->Columns; ++x)
      for (int y = 0; y < map->Rows; ++y) n += dynamic_cast<PowerUpCube*>(map->TileAt(x, y)) != nullptr;
    offered.push_back(n);
  }
  EXPECT_EQ(offered, (std::vector<int>{2, 1}));
  EXPECT_TRUE(r.world->AvailablePowerUps.empty());

  // Every placed section of a level, in order, is the level's generated record.
  std::vector<std::vector<std::string>> placed(12);
  std::set<int> coinLevels;
  size_t seen = 0;
  auto notePlaced = [&] {
    for (; seen < r.world->Sections.size(); ++seen) {
      TileMap* map = r.world->GetSection(static_cast<int>(seen));
      if (!map || map->IsLoadingSection) continue;
      placed[static_cast<size_t>(map->Level)].push_back(map->Owner().Name());
    }
  };

  float y = 0;
  int lastLevel = 0;
  auto checkWindow = [&] {
    float top = y + 8, bottom = y - 8;
    for (int i = 0; i < static_cast<int>(r.world->Sections.size()); ++i) {
      TileMap* map = r.world->GetSection(i);
      if (!map) continue;
      float mapY = map->Owner().GetTransform().Position().y;
      if (mapY + 1 >= bottom && mapY - map->Rows <= top) {
        ASSERT_TRUE(map->Owner().ActiveSelf()) << "section " << i;
      }
      ASSERT_FALSE(top < mapY - 2 * map->Rows - 1 && !map->DontDestroy) << "section " << i << " not released";
    }
  };
  auto checkCoins = [&](int level) {
    for (const auto& ref : r.world->Sections) {
      TileMap* map = ref.Get();
      if (!map || map->Level != level || map->IsLoadingSection) continue;
      for (int row = 0; row < map->Rows; ++row)
        for (int x = 0; x < map->Columns; ++x) {
          WorldObject* wo = map->TileAt(x, row);
          if (!wo || wo->WorldObjectType != WorldObjectType::Coin || wo->Owner().Name() != "CoinCube")
            continue;
          if (map->Index != 0 && !map->IsTransition && !map->IsTutorial && !map->DisableCoins)
            coinLevels.insert(level);
          ASSERT_FALSE(RowHasShooter(*map, row)) << map->Owner().Name() << " row " << row;
        }
    }
  };
  notePlaced();
  checkCoins(0);
  for (int frame = 0; frame < 60000; ++frame) {
    y -= 0.4f;
    r.StepAt(y);
    notePlaced();
    checkWindow();
    if (r.world->Ready && !r.world->IsLoading() && r.world->LevelIndex() != lastLevel) {
      lastLevel = r.world->LevelIndex();
      checkCoins(lastLevel);
    }
    // Past the bottom of the tower's end.
    TileMap* end = r.world->Sections.empty() ? nullptr : r.world->Sections.back().Get();
    if (lastLevel == 11 && end && end->IsEnd && y < end->Owner().GetTransform().Position().y - end->Rows)
      break;
  }
  ASSERT_EQ(r.world->LevelIndex(), 11);
  EXPECT_EQ(SaveGame::Instance().WorldLevel(), 12);
  for (size_t level = 0; level < 12; ++level) {
    std::vector<std::string> expected;
    for (const SectionData& s : run.LevelInfos[level].SectionsData) expected.push_back(s.Name);
    EXPECT_EQ(placed[level], expected) << "level " << level + 1;
  }
  EXPECT_EQ(coinLevels.size(), 12u);
  EXPECT_GT(r.probe->Steps, 1000);
  EXPECT_EQ(r.probe->Invariants.Violations(), 0) << r.probe->Invariants.FirstViolation();
  // The heroine's stand-in has no game link, so the store cubes find no items to sell; nothing else fails.
  for (const eng::LogEntry& e : log.Entries())
    EXPECT_TRUE(e.level != eng::LogLevel::Error || e.text == "ChooseItems: no items to choose from")
        << e.text;
  TileMap* end = r.world->Sections.back().Get();
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->IsEnd);
  EXPECT_TRUE(end->DontDestroy);
  EXPECT_TRUE(end->Owner().ActiveSelf());
}

TEST(CatalogueRunTest, TheHalloweenTowerBuildsItsSectionsFromTheVariants) {
  eng::TestLog log;
  CatalogueRun r;
  r.link.tower = WorldEvent::Halloween;
  ASSERT_TRUE(r.WaitReady(600));
  eng::SceneObject* spookyWall = nullptr;
  for (auto& t : r.world->HalloweenTemplates)
    if (t && t->Name() == "Background") spookyWall = t.Get();
  ASSERT_NE(spookyWall, nullptr);
  // The borders in force are the Halloween walls (same name and id, other look).
  ASSERT_FALSE(r.world->BorderTemplates.empty());
  EXPECT_EQ(r.world->BorderTemplates[0].Get(), r.world->CubeTemplate("TowerWall"));
  float y = 0;
  while (r.world->LevelIndex() < 1 || r.world->IsLoading()) r.StepAt(y -= 0.4f);
  int sections = 0;
  for (auto& ref : r.world->Sections) {
    TileMap* map = ref.Get();
    if (!map || map->IsLoadingSection) continue;
    ++sections;
    EXPECT_EQ(map->Background.Get(), spookyWall) << map->Owner().Name();
  }
  EXPECT_GT(sections, 3);
  for (const eng::LogEntry& e : log.Entries())
    EXPECT_TRUE(e.level != eng::LogLevel::Error || e.text == "ChooseItems: no items to choose from")
        << e.text;
  EXPECT_EQ(r.probe->Invariants.Violations(), 0) << r.probe->Invariants.FirstViolation();
}

TEST(CatalogueRunTest, AResumedRunStartsBehindTheCorridorOfThePreviousLevel) {
  CatalogueRun r(3);
  ASSERT_TRUE(r.WaitReady(600));
  EXPECT_EQ(r.world->LevelIndex(), 2);
  EXPECT_EQ(SaveGame::Instance().WorldLevel(), 3);
  for (int i : {0, 1}) {
    TileMap* map = r.world->GetSection(i);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Owner().Name(), "Loading7");
    EXPECT_TRUE(map->IsLoadingSection);
    EXPECT_FALSE(map->DontDestroy);
  }
  // Level 3 opens with its connection, whose start marker is where she begins.
  TileMap* connection = r.world->GetSection(2);
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->Owner().Name(), "Transition7B");
  EXPECT_EQ(connection->Owner().GetTransform().Position().y, -12);
  EXPECT_TRUE(connection->StartPosition);
}

TEST(CatalogueRunTest, FixedStepsWhileStreamingTheShippedContentDoNotAllocate) {
  CatalogueRun r;
  ASSERT_TRUE(r.WaitReady(600));
  float y = 0;
  // The first levels fill the pools (and the pool's container) to the most copies ever waiting at once;
  // from then on nothing grows.
  while (r.world->LevelIndex() < 6) r.StepAt(y -= 0.4f);
  r.engine.SetAllocationCheck(true);
  int corridorPlacements = 0, releases = 0;
  for (int i = 0; i < 40000 && r.world->LevelIndex() < 11; ++i) {
    uint64_t before = r.engine.FixedStepAllocations();
    size_t sections = r.world->Sections.size();
    bool loading = r.world->IsLoading();
    int released = r.link.released;
    r.StepAt(y -= 0.4f);
    // The level's own sections come in frames of the load; the corridor below it in fixed steps.
    bool placed = r.world->Sections.size() != sections && r.world->Sections.back()->IsLoadingSection;
    corridorPlacements += placed;
    releases += r.link.released != released;
    // Placing a corridor copy (also the long stretch kept before the last level), releasing a passed
    // section and every other step leave the heap alone; a step that had to make a copy would not be
    // counted, so it fails here.
    EXPECT_FALSE(r.engine.CreatedInThisFixedStep()) << "frame " << i;
    EXPECT_EQ(r.engine.FixedStepAllocations(), before)
        << "frame " << i << (placed ? " (placement)" : "")
        << (r.link.released != released ? " (release)" : "") << (loading ? " (loading)" : "");
  }
  EXPECT_EQ(r.world->LevelIndex(), 11);
  EXPECT_GT(corridorPlacements, 20);
  EXPECT_GT(releases, 20);
}

}  // namespace
}  // namespace quarn
