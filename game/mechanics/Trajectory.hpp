#pragma once
#include "engine/base/Vec.hpp"

namespace quarn {

class Movable;

// Analytic glide of a mover to an exact x: accelerate, coast at top speed, brake. Solved in closed form
// (plus a fixed bisection when top speed is never reached), so it allocates nothing and never drifts.
class Trajectory {
 public:
  struct DeltaVelocity {
    float delta = 0;     // distance covered
    float velocity = 0;  // final velocity
  };

  bool Active() const { return active_; }

  void Setup(Movable& movable, eng::Vec3 target);
  void Cancel(Movable& movable);
  // Moves the mover along the planned x curve for the current time; true when there is nothing (more)
  // to do.
  bool Apply(Movable& movable);

  DeltaVelocity AccelerateCoastDecelerate(float t0, float t1, float t2) const;
  static bool Overshoot(float expected, float actual);

  eng::Vec3 TargetPosition() const { return targetPosition_; }
  bool Decelerating() const { return decelerating_; }

 private:
  bool active_ = false;
  float startTime_ = 0;
  eng::Vec3 startPosition_{};
  eng::Vec3 startVelocity_{};
  eng::Vec3 targetPosition_{};
  float acceleration_ = 0;
  float delta_ = 0;
  bool decelerating_ = false;
};

}  // namespace quarn
