#include <gtest/gtest.h>

#include "engine/assets/Cloner.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "game/world/WorldInvariants.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace quarn {
namespace {

TEST(PoolTest, AllocFreeAndExhaustion) {
  test::WorldSetup s;
  eng::SceneObject& coin = test::MakeTileTemplate(s.engine, "CoinCube", "coin");
  s.pool->WarmUp("CoinCube", coin, 2);
  EXPECT_TRUE(s.pool->ContainsKey("CoinCube"));
  EXPECT_EQ(s.pool->FreeCount("CoinCube"), 2);
  eng::SceneObject* a = s.pool->Alloc("CoinCube");
  eng::SceneObject* b = s.pool->Alloc("CoinCube");
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(a->Name(), "CoinCube");
  // Exhausted: one more copy is made and handed out, the queue stays empty.
  eng::SceneObject* c = s.pool->Alloc("CoinCube");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(s.pool->ContainsObjects("CoinCube"));
  EXPECT_EQ(s.pool->HandedOut("CoinCube"), 3);

  a->SetParent(&s.world->Owner());  // the caller places what it allocates
  s.pool->Free(a);
  s.pool->Free(a);  // a double free queues it once
  EXPECT_EQ(s.pool->FreeCount("CoinCube"), 1);
  // Had the double free queued it twice, a later Alloc would hand the same object to two owners.
  // This call also empties the queue again for the limit check below.
  EXPECT_EQ(s.pool->Alloc("CoinCube"), a);

  // Past the most copies a key keeps waiting, a freed copy is destroyed.
  std::vector<eng::SceneObject*> extra;
  // The bound is inclusive, so one copy more than the limit is made. With the queue empty, the
  // last one freed is the one that finds no room.
  for (size_t i = 0; i <= Pool::MaxWaitingCopies; ++i) {
    extra.push_back(&eng::Instantiate(coin, &s.world->Owner(), false));
    extra.back()->SetName("CoinCube");
  }
  for (eng::SceneObject* o : extra) s.pool->Free(o);
  EXPECT_EQ(s.pool->FreeCount("CoinCube"), static_cast<int>(Pool::MaxWaitingCopies));
  EXPECT_TRUE(extra.back()->Dead());
  EXPECT_FALSE(extra.front()->Dead());

  eng::TestLog log;
  EXPECT_EQ(s.pool->Alloc("Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("Need to call Warmup before Alloc for key: Nothing"));
  s.pool->Clear();
  EXPECT_FALSE(s.pool->ContainsKey("CoinCube"));
}

// The scene authors the container as a plain (active) child: a copy waiting in it must still be out of
// play, or a freed coin's trigger stays where it was and pays again.
TEST(PoolTest, WaitingCopiesAreOutOfPlayInAnAuthoredContainer) {
  test::WorldSetup s;
  s.pool->PooledObjects = &s.engine.CreateObject("PooledObjects", &s.pool->Owner());
  ASSERT_TRUE(s.pool->PooledObjects->ActiveInTree());
  eng::SceneObject& coin = test::MakeTileTemplate(s.engine, "CoinCube", "coin");
  s.pool->WarmUp("CoinCube", coin, 1);
  eng::SceneObject* a = s.pool->Alloc("CoinCube");
  ASSERT_NE(a, nullptr);
  a->SetParent(&s.world->Owner());
  a->SetActive(true);
  ASSERT_TRUE(a->ActiveInTree());
  s.pool->Free(a);
  EXPECT_EQ(a->Parent(), s.pool->PooledObjects.Get());
  EXPECT_FALSE(a->ActiveInTree());
}

TEST(PoolTest, CopiesGoingBackToAWarmedKeyLeaveTheHeapAlone) {
  // Without the guard the count would never move and the comparison below would pass for nothing.
  ASSERT_TRUE(eng::AllocationGuard::Installed());
  test::WorldSetup s;
  eng::SceneObject& coin = test::MakeTileTemplate(s.engine, "CoinCube", "coin");
  s.pool->WarmUp("CoinCube", coin, 2);
  // Sections hand back coins the pool never made, up to the most a key keeps waiting.
  std::vector<eng::SceneObject*> handedBack;
  // Together with the two warmed copies this fills the queue exactly to its limit, so no freed
  // copy is destroyed.
  for (size_t i = 0; i < Pool::MaxWaitingCopies - 2; ++i) {
    handedBack.push_back(&eng::Instantiate(coin, &s.world->Owner(), false));
    handedBack.back()->SetName("CoinCube");
  }
  // Queued and parented under the container, and handed out again, without growing either list.
  uint64_t before = eng::AllocationGuard::Count();
  for (eng::SceneObject* o : handedBack) s.pool->Free(o);
  // This takes exactly what is waiting; one more Alloc would make a new copy and use the heap.
  for (size_t i = 0; i < Pool::MaxWaitingCopies; ++i) ASSERT_NE(s.pool->Alloc("CoinCube"), nullptr);
  EXPECT_EQ(eng::AllocationGuard::Count(), before);
  EXPECT_EQ(s.pool->FreeCount("CoinCube"), 0);
}

TEST(WorldObjectTest, MoveCoordReparentsExceptIntoLoadingSections) {
  test::WorldSetup s;
  TileMap* maps[3];
  // Only the middle section is a loading one, so the block passes through it on its way from
  // section 0 to section 2.
  const bool loading[3] = {false, true, false};
  for (int i = 0; i < 3; ++i) {
    maps[i] = s.world->InstantiateSection(test::MakeSectionTemplate(s.engine, "S", 4, 3, loading[i], i == 0));
    maps[i]->Flippable = false;
    s.world->Sections.emplace_back(maps[i]);
    // Each section is initialised against the one before it, so they are built from first to last;
    // the first has none.
    s.world->InitializeSection(*maps[i], i ? maps[i - 1] : nullptr, 1);
  }
  WorldObject* block = maps[0]->TileAt(5, 1);
  eng::SceneObject* parent = block->Owner().Parent();
  block->MoveCoord({1, 5, 1});
  EXPECT_EQ(block->Owner().Parent(), parent);
  // The grid cell follows the move even where the parent does not.
  EXPECT_EQ(maps[1]->TileAt(5, 1), block);
  block->MoveCoord({2, 5, 1});
  EXPECT_EQ(block->Owner().Parent(), &maps[2]->Owner());
  EXPECT_EQ(maps[1]->TileAt(5, 1), nullptr);
}

TEST(WorldObjectTest, OnScreenUsesTheCameraEdgesWithAMargin) {
  test::WorldSetup s;
  WorldObject& wo = s.engine.CreateObject("Thing").Add<WorldObject>();
  // The cut-off lies between 8.3 and 8.5 and must be the same above and below the camera.
  const std::pair<float, bool> cases[] = {
      {8.3f, true}, {8.5f, false}, {-8.3f, true}, {-8.5f, false}, {0, true}};
  for (auto [y, expected] : cases) {
    wo.Owner().GetTransform().SetPosition({0, y, 0});
    EXPECT_EQ(wo.OnScreen(), expected) << y;
  }
}

TEST(WorldInvariantsTest, FindsWrongCoordsAndDoubleOccupancy) {
  test::WorldSetup s;
  TileMap* map = s.world->InstantiateSection(test::MakeSectionTemplate(s.engine, "S", 4, 3, false, true));
  s.world->Sections.emplace_back(map);
  s.world->InitializeSection(*map, nullptr, 1);
  WorldInvariants check;
  EXPECT_EQ(check.Check(*s.world), 0);
  WorldObject* block = map->TileAt(5, 1);
  // SetTileAt changes the grid but not the block's own Coord, so the block sits in both cells and
  // still names the first. That counts twice: once for the wrong coordinate, once for the double
  // occupancy.
  map->SetTileAt(5, 2, block);  // in two cells, the second not the one it names
  EXPECT_EQ(check.Check(*s.world), 2);
  EXPECT_NE(check.FirstViolation().find("occupies (0, 5, 2) but names (0, 5, 1)"), std::string::npos);
}

}  // namespace
}  // namespace quarn
