/*
 * Times two per-frame lighting computations on a level that is already running: filling the
 * light-direction map, and working out the day palette with a lookup for each sprite. Each
 * benchmark builds its own DuskTower before the timed loop and skips with an error when something
 * it needs is absent. No engine frame runs inside the loops, so lights and camera stay where the
 * set-up left them.
 */
#include <benchmark/benchmark.h>

#include "bench/ShippedTower.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/GameTypes.hpp"
#include "game/core/Game.hpp"
#include "game/core/MainScene.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/effects/LightList.hpp"
#include "game/effects/PaletteShade.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace {

// The shipped game at level 8 at dusk.
struct DuskTower : quarn::bench::ShippedTower {
  DuskTower() : ShippedTower("2026-06-01T19:30") {}
};

// The light-direction map of one frame: the view's grid cleared, every light's fan added, one bleed pass.
void BM_LightDirectionMapOfADuskLevel(benchmark::State& state) {
  DuskTower t;
  // The tower must exist first: its constructor loads the scene and runs the frames that
  // Game::Instance() relies on here.
  quarn::WorldCustomizer* cycle = quarn::Game::Instance().CurrentCustomizer.Get();
  eng::Camera* camera = t.engine.FindFirstLive<eng::Camera>();
  if (!cycle || !camera) {
    state.SkipWithError("no day cycle or camera");
    return;
  }
  const auto& lights = eng::EngineLocal<quarn::LightList>::Of(t.engine).Lights();
  const eng::OrthoView v = camera->DrawView();
  // orthoSize is half the view's height, so Begin gets the minimum corner and the full extents:
  // size 5 at aspect 0.5625 gives halves of 5 and 2.8125, a rectangle 5.625 wide and 10 high.
  const float halfH = v.orthoSize, halfW = v.orthoSize * v.Aspect();
  for (auto _ : state) {
    quarn::LightDirectionMap& map = cycle->LightDirMap;
    map.Begin(v.position.x - halfW, v.position.y - halfH, 2 * halfW, 2 * halfH);
    for (const quarn::LightCircle* light : lights) {
      const eng::Vec3 p = light->Owner().GetTransform().Position();
      map.AddLight({p.x, p.y}, *light);
    }
    map.Bleed(1);
    benchmark::DoNotOptimize(map.At(0, 0));
  }
  state.counters["lights"] = double(lights.size());
}
BENCHMARK(BM_LightDirectionMapOfADuskLevel)->Unit(benchmark::kMicrosecond);

// The day palette worked out for one frame and every sprite of the art tinted once by it.
void BM_DayPaletteOverEverySprite(benchmark::State& state) {
  DuskTower t;
  quarn::PaletteShade* shade = eng::EngineLocal<quarn::PaletteShade>::Find(t.engine);
  const eng::ArtLibrary& art = t.engine.GetGraphics().Art();
  if (!shade || !art.Built()) {
    state.SkipWithError("no palette shade or art");
    return;
  }
  for (auto _ : state) {
    shade->Update(quarn::Game::Instance().CurrentCustomizer.Get(), art);
    // Nothing else uses the looked-up values, so DoNotOptimize keeps the compiler from dropping
    // the lookups.
    for (int id = 0; id < art.SpriteCount(); ++id) benchmark::DoNotOptimize(shade->Of(id));
  }
  state.counters["sprites"] = double(art.SpriteCount());
}
BENCHMARK(BM_DayPaletteOverEverySprite)->Unit(benchmark::kMicrosecond);

}  // namespace
