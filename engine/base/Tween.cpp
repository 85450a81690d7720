/*
 * Computes easing curves as pure functions of elapsed time, start value, total change and
 * duration, so no call depends on an earlier one. The Quad to Quint curves share power helpers
 * that take the exponent, apart from one written out by hand, and the OutIn variants all go
 * through one helper that joins two finished curves. A constant table pairs curve names with
 * function pointers, and lookup by name scans it. Callers must pass a positive duration, which is
 * used as a divisor unchecked, and only the [0, 1] cubic helper clamps its time.
 */
#include "engine/base/Tween.hpp"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Overshoot = 1.70158f;
constexpr float OvershootInOut = 2.5949094f;  // 1.70158 x 1.525

// Repeated multiplication keeps the sign of a negative base, which the Out helpers rely on because
// they pass values in [-1, 0].
float Pow(float x, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}
float PolyIn(int n, float t, float b, float c, float d) {
  return c * Pow(t / d, n) + b;
}
// With n = 3 and t = d/2, u is -0.5 and its cube -0.125, giving 0.875c + b.
float PolyOut(int n, float t, float b, float c, float d) {
  const float u = t / d - 1;
  // Odd powers keep their sign, even ones flip it: the same curve as the published equations.
  return n % 2 ? c * (Pow(u, n) + 1) + b : -c * (Pow(u, n) - 1) + b;
}
float PolyInOut(int n, float t, float b, float c, float d) {
  // u runs from 0 to 2, with the midpoint at 1. The second half shifts it to v in [-1, 0], so with
  // n = 3 and t = 0.75d, v is -0.5 and the result is 0.9375c + b.
  const float u = t / (d / 2);
  if (u < 1) return c / 2 * Pow(u, n) + b;
  const float v = u - 2;
  return n % 2 ? c / 2 * (Pow(v, n) + 2) + b : -c / 2 * (Pow(v, n) - 2) + b;
}
// First half the family's Out towards the midpoint, second half its In from there.
float OutIn(Tween::Fn out, Tween::Fn in, float t, float b, float c, float d) {
  // Time is doubled while d stays whole, so each curve runs its full course in half the time over
  // half the change. Both meet at b + c/2.
  if (t < d / 2) return out(t * 2, b, c / 2, d);
  return in(t * 2 - d, b + c / 2, c / 2, d);
}
}  // namespace

float Tween::Linear(float t, float b, float c, float d) {
  return c * t / d + b;
}

float Tween::ExpoEaseOut(float t, float b, float c, float d) {
  // The exact end needs its own case: the formula stops at 1 - 2^-10, about 0.001c short of the
  // target.
  return t == d ? b + c : c * (1 - std::pow(2.0f, -10 * t / d)) + b;
}
float Tween::ExpoEaseIn(float t, float b, float c, float d) {
  // Likewise at the start, where the formula would give b + c/1024 instead of b.
  return t == 0 ? b : c * std::pow(2.0f, 10 * (t / d - 1)) + b;
}
float Tween::ExpoEaseInOut(float t, float b, float c, float d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  const float u = t / (d / 2);
  if (u < 1) return c / 2 * std::pow(2.0f, 10 * (u - 1)) + b;
  return c / 2 * (2 - std::pow(2.0f, -10 * (u - 1))) + b;
}
float Tween::ExpoEaseOutIn(float t, float b, float c, float d) {
  return OutIn(ExpoEaseOut, ExpoEaseIn, t, b, c, d);
}

float Tween::CircEaseOut(float t, float b, float c, float d) {
  const float u = t / d - 1;
  // The root needs u within [-1, 1]; a t below 0 makes it NaN.
  return c * std::sqrt(1 - u * u) + b;
}
float Tween::CircEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  return -c * (std::sqrt(1 - u * u) - 1) + b;
}
float Tween::CircEaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2);
  if (u < 1) return -c / 2 * (std::sqrt(1 - u * u) - 1) + b;
  const float v = u - 2;
  return c / 2 * (std::sqrt(1 - v * v) + 1) + b;
}
float Tween::CircEaseOutIn(float t, float b, float c, float d) {
  return OutIn(CircEaseOut, CircEaseIn, t, b, c, d);
}

float Tween::QuadEaseOut(float t, float b, float c, float d) {
  const float u = t / d;
  // Expands to c(1 - (u - 1)^2) + b, the same curve as PolyOut with n = 2.
  return -c * u * (u - 2) + b;
}
float Tween::QuadEaseIn(float t, float b, float c, float d) {
  return PolyIn(2, t, b, c, d);
}
float Tween::QuadEaseInOut(float t, float b, float c, float d) {
  return PolyInOut(2, t, b, c, d);
}
float Tween::QuadEaseOutIn(float t, float b, float c, float d) {
  return OutIn(QuadEaseOut, QuadEaseIn, t, b, c, d);
}

float Tween::SineEaseOut(float t, float b, float c, float d) {
  return c * std::sin(t / d * (Pi / 2)) + b;
}
float Tween::SineEaseIn(float t, float b, float c, float d) {
  return -c * std::cos(t / d * (Pi / 2)) + c + b;
}
float Tween::SineEaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2);
  if (u < 1) return c / 2 * std::sin(Pi * u / 2) + b;
  return -c / 2 * (std::cos(Pi * (u - 1) / 2) - 2) + b;
}
float Tween::SineEaseOutIn(float t, float b, float c, float d) {
  return OutIn(SineEaseOut, SineEaseIn, t, b, c, d);
}

float Tween::CubicEaseOut(float t, float b, float c, float d) {
  return PolyOut(3, t, b, c, d);
}
float Tween::CubicEaseIn(float t, float b, float c, float d) {
  return PolyIn(3, t, b, c, d);
}
float Tween::CubicEaseInOut(float t, float b, float c, float d) {
  return PolyInOut(3, t, b, c, d);
}
float Tween::CubicEaseOutIn(float t, float b, float c, float d) {
  return OutIn(CubicEaseOut, CubicEaseIn, t, b, c, d);
}

float Tween::QuartEaseOut(float t, float b, float c, float d) {
  return PolyOut(4, t, b, c, d);
}
float Tween::QuartEaseIn(float t, float b, float c, float d) {
  return PolyIn(4, t, b, c, d);
}
float Tween::QuartEaseInOut(float t, float b, float c, float d) {
  return PolyInOut(4, t, b, c, d);
}
float Tween::QuartEaseOutIn(float t, float b, float c, float d) {
  return OutIn(QuartEaseOut, QuartEaseIn, t, b, c, d);
}

float Tween::QuintEaseOut(float t, float b, float c, float d) {
  return PolyOut(5, t, b, c, d);
}
float Tween::QuintEaseIn(float t, float b, float c, float d) {
  return PolyIn(5, t, b, c, d);
}
float Tween::QuintEaseInOut(float t, float b, float c, float d) {
  return PolyInOut(5, t, b, c, d);
}
float Tween::QuintEaseOutIn(float t, float b, float c, float d) {
  return OutIn(QuintEaseOut, QuintEaseIn, t, b, c, d);
}

float Tween::ElasticEaseOut(float t, float b, float c, float d) {
  const float u = t / d;
  // Without this case the decaying wave would still be about 0.0005c above the target at t = d.
  if (u == 1) return b + c;
  // The wave's period is 0.3d and s is a quarter of it, so at t = 0 the sine is -1 and cancels the
  // added c, leaving b.
  const float p = d * 0.3f, s = p / 4;
  return c * std::pow(2.0f, -10 * u) * std::sin((u * d - s) * (2 * Pi) / p) + c + b;
}
float Tween::ElasticEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  if (u == 1) return b + c;
  const float p = d * 0.3f, s = p / 4;
  const float v = u - 1;
  return -(c * std::pow(2.0f, 10 * v) * std::sin((v * d - s) * (2 * Pi) / p)) + b;
}
float Tween::ElasticEaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2);
  if (u == 2) return b + c;
  const float p = d * 0.45f, s = p / 4;
  // v is 0 at the midpoint, where the sine is -1 and both branches give b + c/2.
  const float v = u - 1;
  if (u < 1) return -0.5f * (c * std::pow(2.0f, 10 * v) * std::sin((v * d - s) * (2 * Pi) / p)) + b;
  return c * std::pow(2.0f, -10 * v) * std::sin((v * d - s) * (2 * Pi) / p) * 0.5f + c + b;
}
float Tween::ElasticEaseOutIn(float t, float b, float c, float d) {
  return OutIn(ElasticEaseOut, ElasticEaseIn, t, b, c, d);
}

float Tween::BounceEaseOut(float t, float b, float c, float d) {
  float x = t / d;
  // k is 2.75 squared, so the first parabola reaches exactly 1 at x = 1/2.75. Each later arc is
  // recentred on its lowest point, at 3/4, 15/16 and 63/64 of c, and climbs back to 1 at its
  // edges.
  constexpr float k = 7.5625f;
  if (x < 1 / 2.75f) return c * (k * x * x) + b;
  if (x < 2 / 2.75f) {
    x -= 1.5f / 2.75f;
    return c * (k * x * x + 0.75f) + b;
  }
  if (x < 2.5f / 2.75f) {
    x -= 2.25f / 2.75f;
    return c * (k * x * x + 0.9375f) + b;
  }
  x -= 2.625f / 2.75f;
  return c * (k * x * x + 0.984375f) + b;
}
float Tween::BounceEaseIn(float t, float b, float c, float d) {
  // Out reversed in both time and value; the start is passed as 0 so that b is added just once.
  return c - BounceEaseOut(d - t, 0, c, d) + b;
}
float Tween::BounceEaseInOut(float t, float b, float c, float d) {
  if (t < d / 2) return (c - BounceEaseOut(d - t * 2, 0, c, d)) * 0.5f + b;
  return c / 2 + BounceEaseOut(t * 2 - d, 0, c, d) * 0.5f + b;
}
float Tween::BounceEaseOutIn(float t, float b, float c, float d) {
  return OutIn(BounceEaseOut, BounceEaseIn, t, b, c, d);
}

float Tween::BackEaseOut(float t, float b, float c, float d) {
  const float u = t / d - 1;
  // u runs from -1 to 0, and the curve peaks about 10% of c past the target near t = 0.58d.
  return c * (u * u * ((Overshoot + 1) * u + Overshoot) + 1) + b;
}
float Tween::BackEaseIn(float t, float b, float c, float d) {
  const float u = t / d;
  return c * u * u * ((Overshoot + 1) * u - Overshoot) + b;
}
float Tween::BackEaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2);
  // Each half is scaled by c/2, so the larger constant keeps the excursion at about 10% of the
  // whole change.
  if (u < 1) return c / 2 * (u * u * ((OvershootInOut + 1) * u - OvershootInOut)) + b;
  const float v = u - 2;
  return c / 2 * (v * v * ((OvershootInOut + 1) * v + OvershootInOut) + 2) + b;
}
float Tween::BackEaseOutIn(float t, float b, float c, float d) {
  return OutIn(BackEaseOut, BackEaseIn, t, b, c, d);
}

float Tween::CubicInOut01(float t) {
  // For example, t = 0.25 gives u = 0.5 and a result of 0.0625.
  return CubicEaseInOut(t < 0 ? 0 : t > 1 ? 1 : t, 0, 1, 1);
}

// Builds both the text and the function from one family name, so the two cannot drift apart. A
// family must define all four variants to be listed.
#define QUARN_TWEEN_FAMILY(F)                                                             \
  {#F "EaseOut", F##EaseOut}, {#F "EaseIn", F##EaseIn}, {#F "EaseInOut", F##EaseInOut}, { \
#F "EaseOutIn", F##EaseOutIn                                                          \
  }

// Overwrites count with 41: Linear plus ten families of four. The table is static, so the pointer
// stays valid and callers must not free it.
const Tween::Named* Tween::All(int& count) {
  static constexpr Named table[] = {
      {"Linear", Linear},         QUARN_TWEEN_FAMILY(Expo),  QUARN_TWEEN_FAMILY(Circ),
      QUARN_TWEEN_FAMILY(Quad),   QUARN_TWEEN_FAMILY(Sine),  QUARN_TWEEN_FAMILY(Cubic),
      QUARN_TWEEN_FAMILY(Quart),  QUARN_TWEEN_FAMILY(Quint), QUARN_TWEEN_FAMILY(Elastic),
      QUARN_TWEEN_FAMILY(Bounce), QUARN_TWEEN_FAMILY(Back)};
  count = int(sizeof(table) / sizeof(table[0]));
  return table;
}
#undef QUARN_TWEEN_FAMILY

// Matching is exact and case-sensitive. CubicInOut01 cannot be found here, as its signature does
// not fit Fn.
Tween::Fn Tween::ByName(std::string_view name) {
  int count = 0;
  const Named* all = All(count);
  for (int i = 0; i < count; ++i)
    if (all[i].name == name) return all[i].fn;
  return nullptr;
}

}  // namespace eng
