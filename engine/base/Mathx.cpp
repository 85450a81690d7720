/*
 * Supplies the larger maths helpers: damped smoothing, angles between directions, decimal rounding
 * and gradient noise. Smoothing keeps no state here; the caller passes the same velocity back on
 * each call. The Vec2 and Vec3 versions share one template, while the float version repeats its
 * steps with its own clamp and overshoot test, so a change to one usually concerns the other. The
 * noise hashes cell corners through a fixed table and blends their gradients.
 */
#include "engine/base/Mathx.hpp"

#include <array>
#include <cstdint>

namespace eng::Mathx {
namespace {

// Pre-step of the damping: limits how far ahead the target may be, so the speed stays under maxSpeed.
struct DampStep {
  float omega;
  float decay;  // a close rational approximation of exp(-omega * dt), as the classic smoother uses
};

// The floor on smoothTime keeps omega finite. For smoothTime 0.5 and deltaTime 0.1, omega is 4 and
// x is 0.4, so decay is 1 / 1.4918 = 0.6703, matching exp(-0.4) to four digits.
DampStep MakeDampStep(float smoothTime, float deltaTime) {
  float omega = 2.0f / std::max(0.0001f, smoothTime);
  float x = omega * deltaTime;
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

template <typename V>
V DampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // Written as a negation so that a NaN delta also returns early.
  if (!(deltaTime > 0.0f)) return current;
  DampStep s = MakeDampStep(smoothTime, deltaTime);
  V originalTarget = target;
  V change = current - target;
  float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
  float sqrLen = V::Dot(change, change);
  // Shortens the offset to maxChange but keeps its direction; clamping each component would bend
  // the path.
  if (sqrLen > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqrLen));
  target = current - change;
  V temp = (velocity + change * s.omega) * deltaTime;
  velocity = (velocity - temp * s.omega) * s.decay;
  V output = target + (change + temp) * s.decay;
  // A positive dot product means output lies beyond the real target as seen from current. Without
  // the reset, leftover velocity could carry the next step past it.
  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = V{};
  }
  return output;
}

// Ken Perlin's reference permutation of 0..255.
constexpr std::array<std::uint8_t, 256> kPerm = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps negative cells too (-1 becomes 255), so the noise repeats every 256 cells.
int Perm(int i) {
  return kPerm[static_cast<std::size_t>(i & 255)];
}
// Runs from 0 to 1 with zero slope and curvature at both ends, which hides the seams between
// cells; Fade(0.5) is 0.125 * 4 = 0.5.
float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
// Dot product of the offset with one of eight directions, four diagonal and four along the axes.
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

// Rounding can push the ratio just past 1, where acos returns NaN, hence the clamp.
float SafeAngle(float dot, float lengths) {
  if (lengths < 1e-15f) return 0.0f;
  return std::acos(Clamp(dot / lengths, -1.0f, 1.0f)) * Rad2Deg;
}

}  // namespace

// For 0.125 and two decimals, the scaled 12.5 goes to the even 12 and returns 0.12.
double RoundDecimals(double v, int decimals) {
  double scale = std::pow(10.0, decimals);
  return RoundHalfEven(v * scale) / scale;
}

float DampTowards(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                  float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  DampStep s = MakeDampStep(smoothTime, deltaTime);
  float originalTarget = target;
  float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
  // With maxSpeed 10 and smoothTime 0.5 the target counts as at most 5 away: from 0 towards 10,
  // change is -5 and the working target 5.
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + s.omega * change) * deltaTime;
  velocity = (velocity - s.omega * temp) * s.decay;
  float output = target + (change + temp) * s.decay;
  // Overshoot guard: landing beyond the real target stops exactly on it. The velocity is zeroed rather
  // than derived from the step, which would be 0/0 for a zero delta.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

Vec2 DampTowards(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  return DampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vec3 DampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  return DampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Angle(Vec2 from, Vec2 to) {
  return SafeAngle(Vec2::Dot(from, to), std::sqrt(from.SqrLength() * to.SqrLength()));
}
float Angle(Vec3 from, Vec3 to) {
  return SafeAngle(Vec3::Dot(from, to), std::sqrt(from.SqrLength() * to.SqrLength()));
}

// The sign of the cross product gives the side: (1, 0) to (0, -1) has cross -1 and returns -90,
// while (1, 0) to (-1, 0) has cross 0 and returns 180.
float SignedAngle(Vec2 from, Vec2 to) {
  float cross = from.x * to.y - from.y * to.x;
  return cross < 0.0f ? -Angle(from, to) : Angle(from, to);
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float side = Vec3::Dot(axis, Vec3::Cross(from, to));
  return side < 0.0f ? -Angle(from, to) : Angle(from, to);
}

float PerlinNoise(float x, float y) {
  // Using floor rather than a cast keeps the offsets from going negative: -0.25 falls in cell -1
  // with offset 0.75.
  float fx = std::floor(x), fy = std::floor(y);
  int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
  x -= fx;
  y -= fy;
  float u = Fade(x), v = Fade(y);
  int a = Perm(xi) + yi, b = Perm(xi + 1) + yi;
  float n = LerpUnclamped(LerpUnclamped(Grad(Perm(a), x, y), Grad(Perm(b), x - 1, y), u),
                          LerpUnclamped(Grad(Perm(a + 1), x, y - 1), Grad(Perm(b + 1), x - 1, y - 1), u), v);
  return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace eng::Mathx
