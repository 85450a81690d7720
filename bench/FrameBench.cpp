#include <benchmark/benchmark.h>

#include <array>
#include <typeindex>
#include <utility>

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

// A frame among 5,000 live objects in which one object is destroyed (a coin picked up, a block
// broken): the end of the frame frees it without visiting the others.
void BM_FrameDestroyingOneOf5000Objects(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 5000; ++i) e.CreateObject("o").Add<Idle>();
  e.RunFrames(10);
  for (auto _ : state) {
    state.PauseTiming();
    SceneObject& doomed = e.CreateObject("doomed");
    doomed.Add<Stepper>();
    state.ResumeTiming();
    e.Destroy(doomed);
    e.RunFrame();
  }
}
BENCHMARK(BM_FrameDestroyingOneOf5000Objects)->Unit(benchmark::kMicrosecond);

// A frame whose hook lists hold 2,000 steppers of which 100 are on active objects, as hidden screens
// and sections out of play leave them: the pass walks the hooks that can run, not every entry.
void BM_FrameWith2000HookedOf100Active(benchmark::State& state) {
  Engine e;
  SceneObject& hidden = e.CreateObject("hidden");
  for (int i = 0; i < 2000; ++i) {
    SceneObject& o = e.CreateObject("o", i % 20 == 0 ? nullptr : &hidden);
    o.Add<Stepper>();
  }
  e.RunFrames(10);
  hidden.SetActive(false);
  e.RunFrames(10);
  for (auto _ : state) e.RunFrame();
}
BENCHMARK(BM_FrameWith2000HookedOf100Active)->Unit(benchmark::kMicrosecond);

template <int N>
struct SingletonTag {};

template <size_t... I>
std::array<std::type_index, sizeof...(I)> SingletonTypes(std::index_sequence<I...>) {
  return {std::type_index(typeid(SingletonTag<int(I)>))...};
}

// The game asks for its singletons thousands of times a frame: one look-up among 64 registered types.
void BM_SingletonLookupAmong64Types(benchmark::State& state) {
  Engine e;
  const auto types = SingletonTypes(std::make_index_sequence<64>());
  for (const std::type_index& t : types) e.SingletonSlot(t);
  size_t i = 0;
  bool absent = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.FindSingleton(types[i], absent));
    i = (i + 17) % types.size();
  }
}
BENCHMARK(BM_SingletonLookupAmong64Types);

}  // namespace
