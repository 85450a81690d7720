#include "game/screens/WheelSpin.hpp"

#include <cmath>

#include "engine/base/Random.hpp"

namespace quarn {

int WheelSpin::WholeTurns() const {
  // Halves round to even, like the turn count the wheel was tuned with.
  return int(std::nearbyint(startSpeed_ * spinTime_ / 360.0f));
}

float WheelSpin::MarkerAngle(int slot, float wheelAngle) {
  float a = std::fmod(wheelAngle + SlotAngle * float(slot), 360.0f);
  if (a < 0) a += 360.0f;
  return a;
}

void WheelSpin::Start(eng::Random& random, float wheelAngle) {
  slot_ = random.Int(0, SlotCount);
  target_ = MarkerAngle(slot_, wheelAngle) + 360.0f * float(WholeTurns());
}

float WheelSpin::TurnAt(float elapsed) const {
  if (Done(elapsed)) return target_;
  const float u = elapsed / spinTime_ - 1.0f;
  return target_ * (u * u * u + 1.0f);
}

}  // namespace quarn
