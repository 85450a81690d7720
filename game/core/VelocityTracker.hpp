#pragma once
#include <array>
#include <limits>

#include "engine/base/Vec.hpp"

namespace quarn {

// Estimates the velocity of a dragged touch from its last few samples (the scroll lists' fling).
// A time of 0 marks the end of the history, so 0 is not a usable sample time.
class VelocityTracker {
 public:
  static constexpr int NUM_PAST = 10;
  static constexpr float LONGEST_PAST_TIME = 0.2f;  // seconds

  VelocityTracker() { Reset(); }

  void Reset();
  void AddPoint(eng::Vec2 point, float time);
  // Per `units` seconds; each component clamped to [-maxVelocity, maxVelocity].
  eng::Vec2 ComputeCurrentVelocity(int units) const {
    return ComputeCurrentVelocity(units, std::numeric_limits<float>::max());
  }
  eng::Vec2 ComputeCurrentVelocity(int units, float maxVelocity) const;

 private:
  int SampleCount() const;

  std::array<float, NUM_PAST> pastX{}, pastY{}, pastTime{};
};

}  // namespace quarn
