/*
 * Times a whole software-rendered frame of a busy level, and one particle burst on its own. Both
 * start their effects through Emitter, take a steady-clock sample per iteration beside the
 * library's own timing, and pass the samples to ReportQuantiles once the loop ends. The frame
 * benchmark first lets a bot play, then binds an offscreen renderer, adds emitters and a text
 * drawer, and only then starts timing.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/AutoplaySession.hpp"
#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Log.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/GameTypes.hpp"
#include "game/core/MainScene.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Quantiles of the iterations' own times, reported beside Google Benchmark's mean.
void ReportQuantiles(benchmark::State& state, std::vector<double>& ms) {
  // An empty vector would make ms.size() - 1 wrap around and ms.back() undefined. The samples are
  // sorted in place, so their order in time is lost.
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  // The index is q times the count, rounded down: with 10 samples p50 reads index 5 and p99 reads
  // index 9 (from 9.9). The min keeps the index inside the vector even for q = 1.
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
}

// Effects are chosen by name, and callers start them with Play. The object is created in the
// engine, so the returned reference must not be used after the engine is gone.
eng::ParticleEmitter& Emitter(eng::Engine& engine, const char* effect, eng::Vec3 at) {
  eng::SceneObject& o = engine.CreateObject(effect);
  o.GetTransform().SetPosition(at);
  eng::ParticleEmitter& p = o.Add<eng::ParticleEmitter>();
  p.Effect = effect;
  return p;
}

// One 540 x 960 frame of the game in SDL's software renderer: the greedy bot has played into the first
// level, fire burns and debris, dust and sparks fly around the heroine, and two lines of text are
// drawn; the frame runs the game, builds every stage and renders them.
void BM_SoftwareFrameOfABusyLevel(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  eng::EngineConfig config;
  config.screenWidth = 540;
  config.screenHeight = 960;
  config.seed = 3;
  eng::Engine engine(config);
  quarn::RegisterGameTypes(engine);
  quarn::MainScene::Register(engine);
  engine.GetScenes().LoadFirstNow();
  {
    // This scope ends the bot and its host before the renderer is created, so the timed frames run
    // without the bot's calls. Play stops early if the bot is done before 900 frames.
    eng::HeadlessHost host(engine);
    quarn::AutoplaySession bot(engine, quarn::AutoplayBot::Kind::Greedy, config.seed, 1);
    for (int i = 0; i < 900 && !bot.Done(); ++i) {
      bot.BeforeFrame(host.Script(), engine.RealTime());
      engine.RunFrame();
      bot.AfterFrame();
    }
  }
  auto out = eng::SdlRenderer::CreateOffscreen(540, 960, engine.Text());
  if (!out) {
    state.SkipWithError("no software renderer");
    return;
  }
  eng::Graphics& g = engine.GetGraphics();
  g.Bind(*out);
  eng::Camera* camera =
      eng::Camera::AllCameras(engine).empty() ? nullptr : eng::Camera::AllCameras(engine)[0];
  // Read after the bot has played, so the effects are placed around the camera's position at that
  // point, or around the origin if there is no camera.
  const eng::Vec3 c = camera ? camera->Owner().GetTransform().Position() : eng::Vec3{};
  eng::ParticleEmitter& fire = Emitter(engine, "Fire", c + eng::Vec3{-2, -2, 10});
  eng::ParticleEmitter& fire2 = Emitter(engine, "Fire", c + eng::Vec3{2, 1, 10});
  eng::ParticleEmitter& debris = Emitter(engine, "DebrisBlock", c + eng::Vec3{0, 0, 10});
  eng::ParticleEmitter& dust = Emitter(engine, "LandingDust", c + eng::Vec3{1, -1, 10});
  eng::ParticleEmitter& sparks = Emitter(engine, "Sparks", c + eng::Vec3{-1, 2, 10});
  fire.Play();
  fire2.Play();
  const int labels = g.AddDrawer(100, [&g] {
    eng::DrawList& gui = g.Stage(eng::Graphics::Gui).list;
    // Centre (270, 480) and half-height 480 make one unit one pixel: 960 high and 960 * 540 / 960
    // = 540 wide. The text positions below are therefore in pixels.
    const int v = gui.AddView(eng::OrthoView{{270, 480}, 480, 540.0f / 960.0f, 0, 0, 540, 960, false, {}});
    eng::TextStyle score;
    score.size = 28;
    score.color = {255, 240, 200, 255};
    gui.Text(v, "Level 1   Score 12,340", {20, 930}, score);
    eng::TextStyle notice;
    notice.size = 32;
    notice.color = {245, 240, 230, 255};
    notice.align = eng::TextAlign::Center;
    gui.Text(v, "Not enough fireflies!", {270, 120}, notice);
  });
  std::vector<double> ms;
  // Reserved up front so that growing the vector does not disturb the timed loop for the first
  // 100000 frames.
  ms.reserve(100000);
  int frame = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    // The old value of frame is tested, so the bursts play on frames 0, 20, 40 and so on. The
    // commas keep all three calls under the if; the fires were started once, before the loop.
    if (frame++ % 20 == 0) debris.Play(), dust.Play(), sparks.Play();
    engine.RunFrame();
    g.Render(*out);
    // The elapsed time is worked out before push_back stores it, so storing a sample is not part
    // of that sample.
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  g.RemoveDrawer(labels);
  ReportQuantiles(state, ms);
  // Counts what is alive after the last frame in the two fires and the debris; dust and sparks are
  // not included.
  state.counters["particles"] =
      double(fire.GetParticles().size() + fire2.GetParticles().size() + debris.GetParticles().size());
}
BENCHMARK(BM_SoftwareFrameOfABusyLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A burst of 200 particles thrown at once and stepped through one frame.
void BM_BurstOf200Particles(benchmark::State& state) {
  eng::Engine engine;
  eng::ParticleEffect effect;
  // The emitter below refers to the effect by this name, so the two strings must match.
  effect.name = "Burst";
  effect.bursts[0] = {0, 200, 200};
  effect.burstCount = 1;
  effect.speedMin = 2;
  effect.speedMax = 5;
  effect.gravity = 14;
  effect.spinMin = -500;
  effect.spinMax = 500;
  effect.capacity = 256;
  engine.Particles().Add(effect);
  eng::ParticleEmitter& p = Emitter(engine, "Burst", {});
  std::vector<double> ms;
  ms.reserve(1 << 20);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    // Drops the previous iteration's particles, so that each burst starts from an empty emitter
    // and particles do not pile up across iterations.
    p.Clear();
    p.Play();
    p.Step(1.0f / 60);
    benchmark::DoNotOptimize(p.GetParticles().data());
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  ReportQuantiles(state, ms);
}
BENCHMARK(BM_BurstOf200Particles)->Unit(benchmark::kMicrosecond);

}  // namespace
