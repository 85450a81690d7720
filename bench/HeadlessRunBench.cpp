#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/AutoplaySession.hpp"
#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/RoutineScheduler.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/GameTypes.hpp"
#include "game/core/Game.hpp"
#include "game/core/MainScene.hpp"
#include "game/world/World.hpp"

namespace {

// The real game, headless, played by the greedy bot, as `quarn --headless --autoplay` plays it
// (without the process start, the report and the occupancy check).
struct BotGame {
  eng::Engine engine;
  std::unique_ptr<eng::HeadlessHost> host;
  std::unique_ptr<quarn::AutoplaySession> session;

  // `save` is the stored save document the game starts from (empty: a first start).
  explicit BotGame(const std::string& save = {}) : engine(Config()) {
    eng::Log::SetEchoLevel(eng::LogLevel::Error);
    if (!save.empty()) engine.GetPrefs().SetString("savegame", save);
    quarn::RegisterGameTypes(engine);
    quarn::MainScene::Register(engine);
    engine.GetScenes().LoadFirstNow();
    host = std::make_unique<eng::HeadlessHost>(engine);
    session = std::make_unique<quarn::AutoplaySession>(engine, quarn::AutoplayBot::Kind::Greedy, 1, ~0ull);
  }
  static eng::EngineConfig Config() {
    eng::EngineConfig cfg;
    cfg.seed = 1;
    cfg.backend = eng::BackendKind::Headless;
    cfg.manualClock = true;
    return cfg;
  }
  void Frame() {
    session->BeforeFrame(host->Script(), engine.RealTime());
    engine.RunFrame(engine.Config().realDtPerFrame);
    session->AfterFrame();
  }
  bool Playing() const {
    return quarn::Game::HasInstance() && quarn::Game::Instance().Started && quarn::World::HasInstance() &&
           quarn::World::Instance().Ready;
  }
};

// Frames of the headless game per second of wall time: fps / 60 is the speed-up over real time.
void BM_HeadlessGreedyAutoplay(benchmark::State& state) {
  BotGame game;
  for (auto _ : state) game.Frame();
  state.counters["frames_per_second"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["times_real_time"] =
      benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
  state.counters["runs"] = double(game.session->Runs().size());
  state.counters["tracked_routines"] = double(game.engine.Routines().TrackedCount());
}
BENCHMARK(BM_HeadlessGreedyAutoplay)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// A frame of a run resumed at level 12: the busiest levels, with every kind of enemy, hazard and
// moving block the plan puts there, played on by the bot.
void BM_Level12Frame(benchmark::State& state) {
  BotGame game(R"({"WorldLevel":"12", "TutorialComplete":"1", "DiggerCoins":"500"})");
  for (int i = 0; i < 20000 && !game.Playing(); ++i) game.Frame();
  if (!game.Playing()) {
    state.SkipWithError("the run at level 12 did not start");
    return;
  }
  const uint64_t steps = game.engine.FixedStepCount();
  for (auto _ : state) game.Frame();
  state.counters["fixed_steps_per_frame"] =
      double(game.engine.FixedStepCount() - steps) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_Level12Frame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
