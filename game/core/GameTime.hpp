#pragma once
#include <array>
#include <cstdint>

#include "engine/object/Event.hpp"

namespace eng {
class Engine;
}

namespace quarn {

// The slow-motion slots, highest priority first; Count is the number of slots.
enum class SlowMoPriority : int32_t { Highest = 0, Game = 1, Count = 2 };

// Owns the engine's time scale and fixed step. A pause flag freezes scaled time without touching
// the slow-motion requests; of those, the highest-priority slot that is not at normal speed wins,
// and the fixed step shrinks with it so physics steps stay the same distance apart in real time.
// The state belongs to the current engine and lives as long as it does (a scene reload keeps it).
class GameTime {
 public:
  static bool Paused();
  static bool IsSlow();  // the engine's current time scale is below 1
  static void Pause();
  static void Resume();
  static void Slow(float timeScale, SlowMoPriority priority);
  static float GetTimeScale(SlowMoPriority priority);
  static void NormalSpeed(SlowMoPriority priority);
  static void NormalSpeedAll();
  static float FixedDelta();  // the engine's current fixed step

  static eng::Event<>& OnPause();
  static eng::Event<>& OnResume();

  // Makes the state for this engine now, capturing its fixed step as the normal one. Start-up calls
  // it so the capture happens outside any running engine system.
  static void Attach(eng::Engine& engine);

 private:
  struct State;
  static State& Current();
  static void UpdateTimeScale(State& s);
};

}  // namespace quarn
