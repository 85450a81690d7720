#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/ShippedTower.hpp"
#include "engine/backend/headless/NullRenderOut.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/GameTypes.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/MainScene.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/effects/LightList.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace {

using Clock = std::chrono::steady_clock;

void ReportQuantiles(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
}

// The shipped game at level 8 past midnight: torches, fireflies and the lantern lit.
struct NightTower : quarn::bench::ShippedTower {
  NightTower() : ShippedTower("2026-06-01T00:30") {}
  const std::vector<quarn::LightCircle*>& Lights() {
    return eng::EngineLocal<quarn::LightList>::Of(engine).Lights();
  }
};

// Every light of the level rebuilding its fan in one frame (the worst case: rebuilds are spread over ten).
void BM_LightFansOfANightLevel(benchmark::State& state) {
  NightTower t;
  for (auto _ : state)
    for (quarn::LightCircle* light : t.Lights()) light->Rebuild();
  state.counters["lights"] = double(t.Lights().size());
}
BENCHMARK(BM_LightFansOfANightLevel)->Unit(benchmark::kMicrosecond);

// The light-map pass at 540 x 960: every fan rebuilt, the stages built (the light stage at a quarter of
// the resolution) and the frame rendered in SDL's software renderer with the light map multiplied over.
void BM_LightMapPass540x960(benchmark::State& state) {
  NightTower t;
  auto out = eng::SdlRenderer::CreateOffscreen(540, 960, t.engine.Text());
  if (!out) {
    state.SkipWithError("no software renderer");
    return;
  }
  eng::Graphics& g = t.engine.GetGraphics();
  g.Bind(*out);
  std::vector<double> ms;
  ms.reserve(100000);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (quarn::LightCircle* light : t.Lights()) light->Rebuild();
    g.BeginFrame(540, 960);
    g.BuildFrame();
    g.Render(*out);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  ReportQuantiles(state, ms);
  state.counters["lights"] = double(t.Lights().size());
}
BENCHMARK(BM_LightMapPass540x960)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Building one frame's draw lists at night without rendering them: the sky behind the windows (gradient,
// stars, moon, clouds, hills), the wall and its pieces, the tiles, creatures and the light map's fans.
void BM_DrawListsOfANightLevel(benchmark::State& state) {
  NightTower t;
  eng::Graphics& g = t.engine.GetGraphics();
  eng::NullRenderOut out(540, 960);
  g.Bind(out);  // the art's pages get their ids, so every sprite is listed
  for (auto _ : state) {
    g.BeginFrame(540, 960);
    g.BuildFrame();
    benchmark::DoNotOptimize(g.Stage(eng::Graphics::World).list.Commands().size());
  }
  state.counters["commands"] = double(g.Stage(eng::Graphics::World).list.Commands().size());
}
BENCHMARK(BM_DrawListsOfANightLevel)->Unit(benchmark::kMicrosecond);

// Background pieces for one section of the level: every wall piece and feature placed, then handed back.
void BM_BackgroundOfOneSection(benchmark::State& state) {
  NightTower t;
  quarn::World& world = quarn::World::Instance();
  quarn::TileMap* map = nullptr;
  for (int i = 1; i < int(world.Sections.size()) && !map; ++i)
    if (quarn::TileMap* m = world.GetSection(i); m && m->HasBackground && !m->IsLoadingSection) map = m;
  if (!map) {
    state.SkipWithError("no section with a background");
    return;
  }
  for (auto _ : state) {
    map->FreeBackground();
    map->SetupBackground();
  }
}
BENCHMARK(BM_BackgroundOfOneSection)->Unit(benchmark::kMicrosecond);

// Content start-up's sounds with the cache warm (every clip read back) and cold (every clip synthesised).
void SoundStartup(benchmark::State& state, bool warm) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quarn_bench_sounds";
  std::filesystem::remove_all(folder);
  eng::EngineConfig c;
  eng::Engine engine(c);
  if (warm) quarn::GameSounds::Load(engine, true, folder.string());
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove_all(folder);
      state.ResumeTiming();
    }
    const eng::SoundLoadStats s = quarn::GameSounds::Load(engine, true, folder.string());
    benchmark::DoNotOptimize(s);
    state.counters["synthesised"] = s.rendered;
    state.counters["from_cache"] = s.cached;
  }
  std::filesystem::remove_all(folder);
}
void BM_SoundStartupWarmCache(benchmark::State& state) {
  SoundStartup(state, true);
}
void BM_SoundStartupColdCache(benchmark::State& state) {
  SoundStartup(state, false);
}
BENCHMARK(BM_SoundStartupWarmCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoundStartupColdCache)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
