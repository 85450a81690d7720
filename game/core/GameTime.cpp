/*
 * Derives the engine's time scale and fixed step from a pause flag and the slow-motion slots. Each
 * change is stored in the per-engine state first, then UpdateTimeScale recomputes both values from
 * it. A slot changed during a pause is therefore only recorded and takes effect on resume.
 */
#include "game/core/GameTime.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"

namespace quarn {

struct GameTime::State {
  // A slot at 1 means no request, so the slots must start at 1; a slot left at 0 would win and
  // stop time.
  explicit State(eng::Engine& e) : engine(&e), originalFixedDelta(e.FixedDelta()) { slowMos.fill(1.0f); }
  eng::Engine* engine;
  bool paused = false;
  std::array<float, size_t(SlowMoPriority::Count)> slowMos{};
  double originalFixedDelta;
  eng::Event<> onPause, onResume;
};

GameTime::State& GameTime::Current() {
  return eng::EngineLocal<State>::Of(eng::Engine::Current());
}

void GameTime::Attach(eng::Engine& engine) {
  eng::EngineLocal<State>::Of(engine);
}

bool GameTime::Paused() {
  return Current().paused;
}

// A pause sets the scale to 0, so this is true while paused too.
bool GameTime::IsSlow() {
  return eng::Engine::Current().TimeScale() < 1.0;
}

void GameTime::Pause() {
  State& s = Current();
  // Pauses don't nest: repeated calls raise no further event, and one Resume ends them all.
  if (s.paused) return;
  s.paused = true;
  UpdateTimeScale(s);
  s.onPause.Raise();
}

void GameTime::Resume() {
  State& s = Current();
  if (!s.paused) return;
  s.paused = false;
  UpdateTimeScale(s);
  s.onResume.Raise();
}

void GameTime::Slow(float timeScale, SlowMoPriority priority) {
  State& s = Current();
  s.slowMos[size_t(priority)] = timeScale;
  UpdateTimeScale(s);
}

float GameTime::GetTimeScale(SlowMoPriority priority) {
  return Current().slowMos[size_t(priority)];
}

void GameTime::NormalSpeed(SlowMoPriority priority) {
  Slow(1.0f, priority);
}

void GameTime::NormalSpeedAll() {
  State& s = Current();
  s.slowMos.fill(1.0f);
  UpdateTimeScale(s);
}

float GameTime::FixedDelta() {
  return static_cast<float>(eng::Engine::Current().FixedDelta());
}

eng::Event<>& GameTime::OnPause() {
  return Current().onPause;
}
eng::Event<>& GameTime::OnResume() {
  return Current().onResume;
}

void GameTime::UpdateTimeScale(State& s) {
  eng::Engine& e = *s.engine;
  if (s.paused) {
    e.SetTimeScale(0);  // the step is left alone, so resuming needs no memory of it
    return;
  }
  // The first slot that isn't 1 decides alone and the slots aren't multiplied: Highest at 0.8 with
  // Game at 0.5 gives 0.8, and a normal step of 0.02 becomes 0.016.
  for (float value : s.slowMos) {
    if (value == 1.0f) continue;
    // Both products use the same double operands, so scaled time and the fixed clock never drift.
    e.SetFixedDelta(double(value) * s.originalFixedDelta);
    e.SetTimeScale(value);
    return;
  }
  e.SetFixedDelta(s.originalFixedDelta);
  e.SetTimeScale(1.0);
}

}  // namespace quarn
