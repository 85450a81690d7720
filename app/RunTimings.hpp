#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "app/TimeHistogram.hpp"
#include "engine/loop/Engine.hpp"

namespace quarn {

class InvariantWatch;

// What a measured run's report says of its timings: the whole frame, each fixed step (everything the
// fixed phase does for it), each phase of the frame, and the fixed steps of each level with the most
// sections active in it. Everything is kept in fixed-size histograms.
struct LevelTimings {
  TimeHistogram fixedStepMs;
  int peakActiveSections = 0;
};

class RunTimings final : public eng::IPhaseTimer {
 public:
  // Levels past this share the last entry.
  static constexpr int MaxLevels = 64;
  static constexpr int PhaseCount = int(eng::Phase::Output) + 1;

  // The occupancy watch (optional) is run after every `checkEvery`-th fixed step, outside the timed
  // step. The timings of every game attached in turn add up (a session of independent runs plays
  // each in an engine of its own).
  RunTimings(InvariantWatch* watch, int checkEvery);
  ~RunTimings() override;
  // Becomes the engine's phase timer until detached (or attached to another).
  void Attach(eng::Engine& engine);
  void Detach();
  RunTimings(const RunTimings&) = delete;
  RunTimings& operator=(const RunTimings&) = delete;

  void FixedStepTimed(double ms) override;
  void PhaseTimed(eng::Phase phase, double ms) override;
  void FrameTimed(double ms) { frameMs.Add(ms); }

  TimeHistogram frameMs;
  TimeHistogram fixedStepMs;
  std::array<TimeHistogram, PhaseCount> phaseMs;
  // Index 0 is level 1; only levels that had a fixed step are reported.
  std::vector<LevelTimings> levels;

 private:
  // The level she is in (1 first), or 0 before there is a tower.
  int CurrentLevel(int& activeSections) const;

  eng::Engine* engine_ = nullptr;
  InvariantWatch* watch_;
  int checkEvery_;
  uint64_t steps_ = 0;
};

}  // namespace quarn
