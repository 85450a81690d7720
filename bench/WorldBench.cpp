#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/AssetDb.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/world/CatalogueLevelSource.hpp"
#include "game/world/Pool.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace {

// A 10-row, 11-column section with walls and a floor, as the tower's ordinary sections are.
eng::SceneObject& SectionTemplate(eng::Engine& e) {
  eng::SceneObject& root = e.Assets().NewTemplateRoot("Section");
  quarn::TileMap& map = root.Add<quarn::TileMap>();
  map.Rows = 10;
  map.Columns = 11;
  eng::SceneObject& tiles = e.CreateObjectSilently("Tiles", &root, nullptr);
  map.TilesParent = &tiles;
  for (int y = 0; y < map.Rows; ++y)
    for (int x = 0; x < map.Columns; ++x) {
      bool wall = x < 2 || x > 8, floor = y == map.Rows - 1 && x != 5;
      if (!wall && !floor) continue;
      eng::SceneObject& t = e.CreateObjectSilently(wall ? "Wall" : "Cube", &tiles, nullptr);
      t.Add<quarn::WorldObject>().TemplateId = wall ? "wall" : "cube";
      t.GetTransform().SetLocalPosition(map.LocalPosition({x, y}));
    }
  return root;
}

// An engine with the game's types and a world in it.
struct BenchWorld {
  BenchWorld() {
    eng::RegisterPhysicsTypes(engine);
    quarn::RegisterGameTypes(engine);
    world = &engine.CreateObject("World").Add<quarn::World>();
  }
  eng::Engine engine;
  quarn::World* world = nullptr;
};

// Places copies of the template one below the other, each initialised as a level load does (and
// activated and dressed when activate), while the benchmark runs; passed(map) disposes of the copy above
// once the next is placed.
template <class Passed>
void PlaceCopies(benchmark::State& state, quarn::World& world, eng::SceneObject& tmpl, bool activate,
                 Passed passed) {
  quarn::TileMap* previous = nullptr;
  for (auto _ : state) {
    quarn::TileMap* map = world.InstantiateSection(tmpl);
    world.Sections.emplace_back(map);
    world.InitializeSection(*map, previous, 1);
    world.InitializeTiles(*map);
    if (activate) map->Owner().SetActive(true);
    world.InitializeTileSides(*map);
    if (previous) passed(*previous);
    previous = map;
  }
}

// The copy above is destroyed; a frame now and then frees the destroyed sections.
void PlaceCopies(benchmark::State& state, BenchWorld& b, eng::SceneObject& tmpl) {
  PlaceCopies(state, *b.world, tmpl, false, [&b](quarn::TileMap& passed) {
    b.engine.Destroy(passed.Owner());
    if (b.world->Sections.size() % 64 == 0) b.engine.RunFrame();
  });
}

// Placing plus initialising one section: copy, chain, coordinates, matrix, mirroring and tile set-up.
void BM_PlaceAndInitialiseSection(benchmark::State& state) {
  BenchWorld b;
  PlaceCopies(state, b, SectionTemplate(b.engine));
}
BENCHMARK(BM_PlaceAndInitialiseSection);

// The same for a shipped section built from its catalogue record (width 9, enemies, randomised rows):
// copy, chain, coordinates, matrix, every randomiser, mirroring and tile set-up.
void BM_PlaceAndInitialiseShippedSection(benchmark::State& state) {
  BenchWorld b;
  b.engine.CreateObject("Pool").Add<quarn::Pool>();
  quarn::CatalogueLevelSource source(b.engine.Assets());
  b.world->SetLevelSource(&source);
  if (!source.Load(*b.world)) {
    state.SkipWithError("content does not load");
    return;
  }
  b.world->RestartSections();  // as the world's first frame does; it then has nothing left to boot
  const quarn::SectionData* record = source.Catalogue().SectionsList.Find("W9_WarriorPigVault");
  eng::SceneObject* tmpl = record ? b.world->GenerateSection(*record) : nullptr;
  if (!tmpl) {
    state.SkipWithError("no such section");
    return;
  }
  PlaceCopies(state, b, *tmpl);
}
BENCHMARK(BM_PlaceAndInitialiseShippedSection);

// One step's corridor placement: a ready pooled copy of a loading section is chained, initialised,
// activated and dressed, then goes back to the pool as a passed section does.
void BM_PlaceCorridorCopyFromThePool(benchmark::State& state) {
  BenchWorld b;
  quarn::Pool& pool = b.engine.CreateObject("Pool").Add<quarn::Pool>();
  eng::SceneObject& tmpl = SectionTemplate(b.engine);
  tmpl.Get<quarn::TileMap>()->IsLoadingSection = true;
  pool.WarmUp(tmpl.Name(), tmpl, 2);
  b.world->PrepareLoadingCopies(tmpl);
  b.world->Sections.reserve(1 << 16);
  PlaceCopies(state, *b.world, tmpl, true, [&pool](quarn::TileMap& passed) {
    passed.Owner().SetActive(false);
    pool.Free(&passed.Owner());
  });
}
BENCHMARK(BM_PlaceCorridorCopyFromThePool);

}  // namespace
