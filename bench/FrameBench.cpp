/*
 * Measures what a frame costs when most of the components added have nothing to do in it.
 */
#include <benchmark/benchmark.h>

#include "engine/loop/Engine.hpp"

namespace {
using namespace eng;

class Idle : public ComponentOf<Idle> {
 public:
  static void Describe(TypeBuilder<Idle>& t) { t.Name("BenchIdle").Base<Component>(); }
};

class Stepper : public ComponentOf<Stepper> {
 public:
  float acc = 0;
  void OnFixedStep() override { acc += 0.5f; }
  static void Describe(TypeBuilder<Stepper>& t) { t.Name("BenchStepper").Base<Component>(); }
};

// One frame (one fixed step at 60 fps) with 5,000 live components, 200 of them with a fixed-step hook.
void BM_FrameWith5000Components(benchmark::State& state) {
  Engine e;
  const int total = 5000, stepping = 200;
  for (int i = 0; i < total; ++i) {
    SceneObject& o = e.CreateObject("o");
    if (i < stepping)
      o.Add<Stepper>();
    else
      o.Add<Idle>();
  }
  // Ten untimed frames first keep start-up work out of the measurement.
  e.RunFrames(10);
  for (auto _ : state) e.RunFrame();
  // The inverted rate is elapsed time divided by frames times 5,000: a 50 microsecond frame comes
  // out as 10 ns per component.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * total,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith5000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
