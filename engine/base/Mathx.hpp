#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/base/Vec.hpp"

// Scalar helpers for gameplay floats. Everything here is allocation-free and deterministic.
namespace eng::Mathx {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

inline constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline constexpr float Lerp(float a, float b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}
// Where v lies between a and b, clamped to [0, 1]; 0 when the range is empty.
inline constexpr float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

// Wraps t into [0, length); unlike std::fmod the result is never negative.
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
  return length - std::fabs(Repeat(t, length * 2.0f) - length);
}
// Shortest difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

inline float MoveTowards(float current, float target, float maxDelta) {
  return std::fabs(target - current) <= maxDelta ? target
                                                 : current + std::copysign(maxDelta, target - current);
}

// Equal up to a relative 1e-6 or a few float epsilons near zero.
inline bool Approximately(float a, float b) {
  float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

// Banker's rounding: halves go to the even neighbour. Independent of the FPU rounding mode.
inline double RoundHalfEven(double v) {
  double r = std::round(v);  // halves away from zero
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}
inline float RoundHalfEven(float v) {
  return static_cast<float>(RoundHalfEven(static_cast<double>(v)));
}
inline int RoundToInt(float v) {
  return static_cast<int>(RoundHalfEven(v));
}
inline int FloorToInt(float v) {
  return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
  return static_cast<int>(std::ceil(v));
}

// Rounds to the given number of decimals, halves to even, computed in double so the float's own
// representation error does not decide the result.
double RoundDecimals(double v, int decimals);
inline float RoundTo5Decimals(float v) {
  return static_cast<float>(RoundDecimals(v, 5));
}
// The tile-coordinate rule: round to 5 decimals, then truncate toward zero, so 0.999999 -> 1 and
// -0.4999999 -> 0 (a float a hair below a cell edge still lands in the cell it visually is in).
inline int TruncateAfter5Decimals(float v) {
  return static_cast<int>(std::trunc(RoundDecimals(v, 5)));
}

// Critically damped smoothing towards target over roughly smoothTime seconds, moving at most maxSpeed
// units per second and never past the target. velocity is carried between calls by the caller.
// A delta of zero or less (paused time) leaves both value and velocity unchanged.
float DampTowards(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                  float deltaTime);
Vec2 DampTowards(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vec3 DampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// Unsigned angle between two directions in degrees, [0, 180]; 0 when either is (near) zero.
float Angle(Vec2 from, Vec2 to);
float Angle(Vec3 from, Vec3 to);
// Angle from `from` to `to`, positive counter-clockwise, in [-180, 180].
float SignedAngle(Vec2 from, Vec2 to);
// Angle about axis, positive when the rotation from `from` to `to` turns the way axis points.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

// Smooth 2D gradient noise in [0, 1], 0.5 at integer lattice points; the same input always gives the
// same output (a fixed permutation, no seed).
float PerlinNoise(float x, float y);

}  // namespace eng::Mathx
