/*
 * Times small engine maths calls, from damping to noise. Each loop moves its input on every
 * iteration and passes the result to DoNotOptimize, so the compiler cannot drop the call.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Curve.hpp"
#include "engine/base/Mathx.hpp"
#include "engine/base/Quat.hpp"
#include "engine/render/CameraMath.hpp"

namespace {

void BM_DampTowardsVec3(benchmark::State& state) {
  eng::Vec3 p, v;
  float target = 0;
  for (auto _ : state) {
    // The target keeps sinking, so the damping never settles; v carries the velocity from one call
    // to the next.
    target -= 0.01f;
    p = eng::Mathx::DampTowards(p, eng::Vec3{0, target, -10}, v, 0.5f, 10, 1.0f / 60);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_DampTowardsVec3);

void BM_SpiderCornerStep(benchmark::State& state) {
  eng::Quat a = eng::Quat::LookRotation({0, 0, 1}, {0, 1, 0});
  eng::Quat b = eng::Quat::LookRotation({0, 0, 1}, {1, 0, 0});
  float t = 0;
  for (auto _ : state) {
    t = t > 1 ? 0 : t + 0.01f;
    benchmark::DoNotOptimize(eng::Vec3::Slerp({0, 1, 0}, {1, 0, 0}, t));
    benchmark::DoNotOptimize(eng::Quat::Slerp(a, b, t));
  }
}
BENCHMARK(BM_SpiderCornerStep);

void BM_CameraIsVisible(benchmark::State& state) {
  eng::CameraMath cam;
  cam.SetPixelRect({0, 0, 1080, 1920});
  cam.SetOrthographicSize(8);
  float y = 0;
  for (auto _ : state) {
    // Sweeps the box from 0 down to about -40 and starts again, so the camera is not asked about
    // one fixed position.
    y = y < -40 ? 0 : y - 0.1f;
    benchmark::DoNotOptimize(cam.IsVisible(eng::Bounds({1, y, 0}, {1, 1, 1})));
  }
}
BENCHMARK(BM_CameraIsVisible);

void BM_CurveEvaluate(benchmark::State& state) {
  eng::Curve c{{0, 0, 0, 1}, {0.5f, 2, 1, -1}, {1, 1, 0, 0}, {2, 3, 2, 2}, {4, 0, 0, 0}};
  float t = 0;
  for (auto _ : state) {
    // The keys span 0 to 4, so the sweep crosses all four segments before it wraps.
    t = t > 4 ? 0 : t + 0.013f;
    benchmark::DoNotOptimize(c.Evaluate(t));
  }
}
BENCHMARK(BM_CurveEvaluate);

void BM_PerlinNoise(benchmark::State& state) {
  float y = 0;
  for (auto _ : state) {
    y += 0.37f;
    benchmark::DoNotOptimize(eng::Mathx::PerlinNoise(0, y * 0.5f));
  }
}
BENCHMARK(BM_PerlinNoise);

}  // namespace
