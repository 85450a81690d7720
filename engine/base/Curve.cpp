/*
 * Keeps keys sorted by time and evaluates the cubic segment around a given time. Both evaluators
 * deal with times outside the keys themselves and share EvaluateInside for the rest, which finds
 * the segment by binary search and blends it in Hermite. The search depends on the sort order, so
 * every path that adds keys must preserve it.
 */
#include "engine/base/Curve.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
bool ByTime(const CurveKey& a, const CurveKey& b) {
  return a.Time < b.Time;
}

float Hermite(const CurveKey& k0, const CurveKey& k1, float time) {
  float dt = k1.Time - k0.Time;
  // A step segment holds its start value; letting an infinite tangent into the sum would give
  // infinity or NaN.
  if (dt <= 0.0f || !std::isfinite(k0.OutTangent) || !std::isfinite(k1.InTangent)) return k0.Value;
  float s = (time - k0.Time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per unit time but s runs from 0 to 1, so dt rescales them. With flat tangents
  // from 0 to 1, s = 0.25 gives h01 = 0.15625, the slow start of an ease.
  return h00 * k0.Value + h10 * dt * k0.OutTangent + h01 * k1.Value + h11 * dt * k1.InTangent;
}

float SlopeOrZero(float tangent) {
  return std::isfinite(tangent) ? tangent : 0.0f;
}
}  // namespace

Curve::Curve(std::initializer_list<CurveKey> keys) : keys_(keys) {
  Sort();
}
Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  Sort();
}

void Curve::Sort() {
  // Stable, so keys sharing a time keep their given order, which decides the value on each side of
  // the jump.
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

Curve Curve::Constant(float t0, float t1, float value) {
  return Curve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times have no slope; zero avoids the division.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  return Curve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

void Curve::AddKey(CurveKey key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, ByTime);
  keys_.insert(at, key);
}

float Curve::EvaluateInside(float time) const {
  // first key strictly after time; the segment is the one ending there
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.Time; });
  // Reached from EvaluateUnclamped when time equals the last key's, or is NaN.
  if (next == keys_.end()) return keys_.back().Value;
  if (next == keys_.begin()) return keys_.front().Value;
  return Hermite(*(next - 1), *next, time);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().Time)) return keys_.front().Value;  // also catches NaN
  if (time >= keys_.back().Time) return keys_.back().Value;
  return EvaluateInside(time);
}

float Curve::EvaluateUnclamped(float time) const {
  if (keys_.empty()) return 0.0f;
  const CurveKey& first = keys_.front();
  const CurveKey& last = keys_.back();
  // An infinite end tangent carries on flat instead of shooting off to infinity.
  if (time < first.Time) return first.Value + SlopeOrZero(first.InTangent) * (time - first.Time);
  if (time > last.Time) return last.Value + SlopeOrZero(last.OutTangent) * (time - last.Time);
  return EvaluateInside(time);
}

}  // namespace eng
