#include <benchmark/benchmark.h>

#include "app/App.hpp"
#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/GameTypes.hpp"
#include "game/debug/TestScene.hpp"

namespace {

// Frames of the headless game per second of wall time: the `frames_per_second` of `quarn --headless`,
// without the process start. 60 frames are one second of game time, so fps / 60 is the speed-up.
void BM_HeadlessFirstScene(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  eng::EngineConfig cfg;
  cfg.seed = 1;
  eng::Engine engine(cfg);
  quarn::RegisterGameTypes(engine);
  quarn::TestScene::Register(engine);
  engine.GetScenes().LoadFirstNow();
  eng::HeadlessHost host(engine);
  for (auto _ : state) engine.RunFrame();
  state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["times_real_time"] =
      benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFirstScene)->Unit(benchmark::kMicrosecond);

}  // namespace
