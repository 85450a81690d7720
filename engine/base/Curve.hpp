#pragma once
#include <initializer_list>
#include <vector>

namespace eng {

// One key of a Curve. Tangents are slopes (value per unit time); an infinite tangent makes the segment
// hold its start value (a step).
struct CurveKey {
  float Time = 0, Value = 0, InTangent = 0, OutTangent = 0;
  constexpr bool operator==(const CurveKey&) const = default;
};

// An animation curve: cubic Hermite segments between keys sorted by time. The keys are built once (at
// load); evaluating never allocates.
class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<CurveKey> keys);
  explicit Curve(std::vector<CurveKey> keys);

  // The flat curve through value from t0 to t1.
  static Curve Constant(float t0, float t1, float value);
  // The straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  // An S-curve from (t0, v0) to (t1, v1) with flat ends.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  // Keeps the keys in time order; a key at an existing time is placed after it.
  void AddKey(CurveKey key);
  const std::vector<CurveKey>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  // Time of the last key, 0 for an empty curve: the length of a curve that starts at 0.
  float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().Time; }

  // Outside the keys the end values hold. An empty curve is 0.
  float Evaluate(float time) const;
  // Outside the keys the curve carries on along the end key's tangent.
  float EvaluateUnclamped(float time) const;

 private:
  float EvaluateInside(float time) const;
  void Sort();

  std::vector<CurveKey> keys_;
};

}  // namespace eng
