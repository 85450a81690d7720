#include <benchmark/benchmark.h>

#include <vector>

#include "engine/coro/RoutineScheduler.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/CoinGlow.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace {

using quarn::TileMap;
using quarn::Walker;
using quarn::World;
using quarn::WorldObject;

// A tall section of shelves: solid floors every other row, a walker on every other cell of each shelf,
// and gaps at the ends so some walkers fall and land while the rest pace back and forth.
struct Shelves {
  eng::Engine engine;
  std::vector<Walker*> walkers;

  explicit Shelves(int shelves) {
    eng::RegisterPhysicsTypes(engine);
    quarn::RegisterGameTypes(engine);
    World& world = engine.CreateObject("World").Add<World>();
    eng::SceneObject& section = engine.CreateObject("Section", &world.Owner());
    TileMap& map = section.Add<TileMap>();
    map.Columns = 24;
    map.Rows = shelves * 2 + 1;
    map.Flippable = false;
    for (int y = 0; y < map.Rows; ++y)
      for (int x = 0; x < map.Columns; ++x) {
        // With 24 columns the walls are 0 and 23, floors fill 2 to 21 on odd rows, and walkers
        // take the odd columns 1 to 21 on even rows. The walker in column 1 therefore has a gap,
        // not a floor, in the next row. Ten shelves give 11 walker rows of 11, or 121 walkers.
        bool wall = x == 0 || x == map.Columns - 1;
        bool floor = y % 2 == 1 && x > 1 && x < map.Columns - 2;
        bool walker = y % 2 == 0 && x % 2 == 1 && !wall;
        if (!wall && !floor && !walker) continue;
        eng::SceneObject& o = engine.CreateObject(walker ? "Walker" : "Block", &section);
        o.GetTransform().SetLocalPosition(map.LocalPosition({x, y}));
        o.Add<eng::BoxCollider>().Size = {1, 1, 1};
        if (walker) {
          walkers.push_back(&o.Add<Walker>());
          o.Add<quarn::Breakable>();
        }
        o.Add<WorldObject>().Hermetic = floor;
      }
    // The section is listed and initialised first and the tiles last, once the world is Ready;
    // nullptr means there is no section before it.
    world.Sections.emplace_back(&map);
    world.InitializeSection(map, nullptr, 1);
    world.Ready = true;
    world.InitializeTiles(map);
  }
};

void BM_FixedStepWithManyWalkers(benchmark::State& state) {
  Shelves shelves(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    // Every 30 frames each walker gets a new direction: neighbours in the list go opposite ways,
    // and all of them turn round at the next change.
    if (frame++ % 30 == 0)
      for (size_t i = 0; i < shelves.walkers.size(); ++i)
        shelves.walkers[i]->Move({(frame / 30 + static_cast<int>(i)) % 2 ? 1.0f : -1.0f, 0, 0});
    shelves.engine.RunFrame();
  }
  state.counters["walkers"] = static_cast<double>(shelves.walkers.size());
}
BENCHMARK(BM_FixedStepWithManyWalkers)->Arg(10)->Arg(40);

// A floor of breakable treasure blocks with debris and glow: every frame one block breaks and the one
// broken before it comes back into its cell, as pooled and revived objects do.
struct BreakingFloor {
  eng::Engine engine;
  std::vector<WorldObject*> blocks;

  explicit BreakingFloor(int columns) {
    eng::RegisterPhysicsTypes(engine);
    quarn::RegisterGameTypes(engine);
    World& world = engine.CreateObject("World").Add<World>();
    eng::SceneObject& section = engine.CreateObject("Section", &world.Owner());
    TileMap& map = section.Add<TileMap>();
    map.Columns = columns;
    map.Rows = 2;
    map.Flippable = false;
    for (int x = 0; x < columns; ++x) {
      eng::SceneObject& o = engine.CreateObject("Treasure", &section);
      o.GetTransform().SetLocalPosition(map.LocalPosition({x, 1}));
      o.Add<eng::BoxCollider>().Size = {1, 1, 1};
      quarn::Breakable& b = o.Add<quarn::Breakable>();
      eng::SceneObject& debris = engine.CreateObject("Debris", &o);
      b.BreakParticles = &debris.Add<eng::ParticleEmitter>();
      eng::SceneObject& glow = engine.CreateObject("Glow", &o);
      o.Add<quarn::CoinGlow>().Activate = &glow;
      WorldObject& wo = o.Add<WorldObject>();
      wo.Hermetic = true;
      wo.Coins = 30;
      blocks.push_back(&wo);
    }
    world.Sections.emplace_back(&map);
    world.InitializeSection(map, nullptr, 1);
    world.Ready = true;
    world.InitializeTiles(map);
  }
};

void BM_BreakAndRestoreBlocks(benchmark::State& state) {
  BreakingFloor floor(static_cast<int>(state.range(0)));
  size_t n = floor.blocks.size();
  size_t i = 0;
  for (auto _ : state) {
    WorldObject* next = floor.blocks[i % n];
    WorldObject* back = floor.blocks[(i + n - 1) % n];
    next->OnHit({0, -1, 0}, nullptr, nullptr);
    if (back->Broken()) {
      back->Breakable->Unbreak();
      back->MoveCoord(back->Coord);
    }
    floor.engine.RunFrame();
    ++i;
  }
  state.counters["blocks"] = static_cast<double>(n);
  // Flat whatever the iteration count: a break must not leave a routine behind once it is restored.
  state.counters["tracked_routines"] = static_cast<double>(floor.engine.Routines().TrackedCount());
}
BENCHMARK(BM_BreakAndRestoreBlocks)->Arg(9)->Arg(40);

}  // namespace
