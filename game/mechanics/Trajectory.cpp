/*
 * Plans and plays a glide along x. Setup records the start state and the distance; Apply derives
 * the three phase lengths from them again on each call, finds the phase the clock is in and writes
 * velocity and position from the formula. Without a Setup, Apply reports true at once; a finished
 * plan stays active until Cancel.
 */
#include "game/mechanics/Trajectory.hpp"

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/loop/Time.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/platform/Formats.hpp"
#include "game/mechanics/Movable.hpp"

namespace quarn {

namespace {
float Sign(float v) {
  return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}
std::string Num(float v) {
  return eng::Formats::FloatText(v);
}
}  // namespace

void Trajectory::Setup(Movable& movable, eng::Vec3 target) {
  active_ = true;
  startTime_ = eng::Time::Now();
  startPosition_ = movable.Owner().GetTransform().Position();
  targetPosition_ = target;
  startVelocity_ = movable.Velocity;
  delta_ = target.x - startPosition_.x;
  // Carries the sign of the distance, so the same formulas serve both directions.
  acceleration_ = movable.Acceleration * Sign(delta_);
  decelerating_ = false;
  if (movable.DebugLog)
    eng::Log::Info("Setup trajectory " + Num(startVelocity_.x) + " " + Num(delta_) + " " + Num(acceleration_),
                   &movable);
}

void Trajectory::Cancel(Movable& movable) {
  if (active_ && movable.DebugLog) eng::Log::Info("Trajectory Cancel", &movable);
  active_ = false;
}

Trajectory::DeltaVelocity Trajectory::AccelerateCoastDecelerate(float t0, float t1, float t2) const {
  float u = startVelocity_.x;
  float a = acceleration_;
  float top = u + a * t0;
  float delta = u * t0 + a * t0 * t0 / 2 + top * t1 + top * t2 - a * t2 * t2 / 2;
  return {delta, top - a * t2};
}

// Reaching the target exactly counts as overshoot; a zero distance does not.
bool Trajectory::Overshoot(float expected, float actual) {
  return (expected < 0 && expected >= actual) || (expected > 0 && expected <= actual);
}

bool Trajectory::Apply(Movable& movable) {
  if (!active_) return true;
  float a = acceleration_;
  // No distance or no acceleration: nothing can be planned, and the divisions below would blow up.
  if (a == 0 || movable.MoveSpeed <= 0) return true;
  float s = Sign(delta_);
  float u = startVelocity_.x;
  float top = movable.MoveSpeed;
  // Time to brake from top speed to rest. With top speed 4, acceleration 8 and a standing start,
  // speeding up and braking take 0.5 s and cover 1 each, so d becomes 2.
  float tDec = s * top / a;
  float tAcc = std::max(0.0f, (s * top - u) / a);
  float coast = 0;
  float d = AccelerateCoastDecelerate(tAcc, 0, tDec).delta;
  if (movable.DebugLog) eng::Log::Info("before  " + Num(tAcc) + " " + Num(coast) + " " + Num(tDec), &movable);
  if (Overshoot(delta_, d)) {
    float lo = 0, hi = tAcc, mid = 0;
    // A distance of 1 would be overshot by that plan, so a shorter tAcc is searched. Ten halvings
    // narrow it to 1/1024 of its range, and tDec follows from the speed reached.
    for (int i = 0; i < 10; ++i) {
      mid = (lo + hi) / 2;
      float w = u + mid * a;
      tDec = std::fabs(w / a);
      if (Overshoot(delta_, AccelerateCoastDecelerate(mid, 0, tDec).delta))
        hi = mid;
      else
        lo = mid;
    }
    tAcc = mid;
  } else {
    // The rest is covered at top speed: a distance of 5 leaves 3, which takes 0.75 s at speed 4.
    coast = std::fabs(delta_ - d) / top;
  }
  if (movable.DebugLog) eng::Log::Info("after  " + Num(tAcc) + " " + Num(coast) + " " + Num(tDec), &movable);

  float t = eng::Time::Now() - startTime_;
  if (t >= tAcc + coast + tDec) return true;
  float acc = 0, cst = 0, brk = 0;
  if (t < tAcc) {
    acc = t;
  } else if (t < tAcc + coast) {
    acc = tAcc;
    cst = t - tAcc;
  } else {
    acc = tAcc;
    cst = coast;
    brk = t - tAcc - coast;
  }
  decelerating_ = brk > 0;
  movable.Velocity = {u + a * acc - a * brk, 0, 0};
  eng::Transform& tr = movable.Owner().GetTransform();
  eng::Vec3 p = tr.Position();
  // Measured from the start, not added to the last position, so rounding does not build up over
  // the steps.
  p.x = startPosition_.x + AccelerateCoastDecelerate(acc, cst, brk).delta;
  tr.SetPosition(p);
  return false;
}

}  // namespace quarn
