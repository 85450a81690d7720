#include "game/core/VelocityTracker.hpp"

#include "engine/base/Mathx.hpp"

namespace quarn {

void VelocityTracker::Reset() {
  pastTime[0] = 0;
}

int VelocityTracker::SampleCount() const {
  int n = 0;
  while (n < NUM_PAST && pastTime[size_t(n)] != 0) ++n;
  return n;
}

void VelocityTracker::AddPoint(eng::Vec2 point, float time) {
  int drop = -1;  // the last entry too old to keep
  int n = 0;
  for (; n < NUM_PAST && pastTime[size_t(n)] != 0; ++n)
    if (pastTime[size_t(n)] < time - LONGEST_PAST_TIME) drop = n;
  if (n == NUM_PAST && drop < 0) drop = 0;  // full: the oldest makes room
  if (drop >= 0) {
    const int keep = n - drop - 1;
    for (int i = 0; i < keep; ++i) {
      const size_t from = size_t(drop + 1 + i);
      pastX[size_t(i)] = pastX[from];
      pastY[size_t(i)] = pastY[from];
      pastTime[size_t(i)] = pastTime[from];
    }
    n = keep;
  }
  pastX[size_t(n)] = point.x;
  pastY[size_t(n)] = point.y;
  pastTime[size_t(n)] = time;
  if (n + 1 < NUM_PAST) pastTime[size_t(n + 1)] = 0;
}

eng::Vec2 VelocityTracker::ComputeCurrentVelocity(int units, float maxVelocity) const {
  int n = SampleCount();
  if (n > 3) --n;  // the newest sample is often a lift-off artefact
  float vx = 0, vy = 0;
  const float x0 = pastX[0], y0 = pastY[0], t0 = pastTime[0];
  for (int i = 1; i < n; ++i) {
    const float dt = pastTime[size_t(i)] - t0;
    if (dt == 0) continue;
    // Each newer sample weighs as much as all older ones together.
    const float x = (pastX[size_t(i)] - x0) / dt * float(units);
    const float y = (pastY[size_t(i)] - y0) / dt * float(units);
    vx = vx == 0 ? x : (vx + x) * 0.5f;
    vy = vy == 0 ? y : (vy + y) * 0.5f;
  }
  return {eng::Mathx::Clamp(vx, -maxVelocity, maxVelocity), eng::Mathx::Clamp(vy, -maxVelocity, maxVelocity)};
}

}  // namespace quarn
