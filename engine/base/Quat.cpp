/*
 * Builds quaternions from angles, axes and directions, converts them back, and interpolates
 * between them. Since q and -q mean the same rotation, the blending, angle and axis code first
 * picks the sign that gives the shorter turn. LookRotation goes through a basis and falls back on
 * FromToRotation, and RotateTowards combines Angle with SlerpUnclamped. Callers deal in degrees;
 * radians stay inside.
 */
#include "engine/base/Quat.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign, so -90 needs the shift to become 270. A tiny negative such as -1e-9 rounds
// to exactly 360 when shifted, which the last test turns into 0.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  Quat qx = AngleAxis(xDeg, {1, 0, 0});
  Quat qy = AngleAxis(yDeg, {0, 1, 0});
  Quat qz = AngleAxis(zDeg, {0, 0, 1});
  // z turns first, then x, then y; EulerAngles depends on this order.
  return qy * qx * qz;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  float ex;
  // Within about 0.26 degrees of an x angle of 90 or -90, y and z turn about nearly the same line,
  // so the whole turn goes to y and z is reported as 0. This also keeps asin within its domain.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    float ey = 2.0f * std::atan2(y, w) * kRad2Deg;
    return {Wrap360(ex), Wrap360(ey), 0.0f};
  }
  ex = std::asin(sinX) * kRad2Deg;
  float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
  float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-8f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

namespace {
Quat Negated(Quat q) {
  return {-q.x, -q.y, -q.z, -q.w};
}

// From an orthonormal basis (the rotated x, y and z axes), the standard trace-based conversion.
Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times the component it takes from the root, so the tests pick one
  // well away from zero. A half turn about x has diagonal (1, -1, -1) and trace -1: the second
  // branch gives s = 4 and x = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Vec3 AnyPerpendicular(Vec3 v) {
  Vec3 p = Vec3::Cross(v, std::fabs(v.x) < 0.9f ? Vec3::Right() : Vec3::Up());
  return p.Normalized();
}
}  // namespace

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {  // q and -q are the same rotation: take the shorter way
    b = Negated(b);
    cosTheta = -cosTheta;
  }
  // Rotations less than about 3.6 degrees apart are blended linearly, since sinTheta would be a
  // divisor close to zero.
  if (cosTheta > 0.9995f) {
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = std::acos(std::min(cosTheta, 1.0f));
  float sinTheta = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (Dot(a, b) < 0.0f) b = Negated(b);
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() == 0.0f) return Identity();
  Vec3 r = Vec3::Cross(up, f);
  if (r.SqrLength() < 1e-10f) {
    // up is useless as a hint: turn the +z axis onto forward by the smallest rotation instead
    return FromToRotation(Vec3::Forward(), f);
  }
  r = r.Normalized();
  // Recomputed from f and r, so forward is kept and up only tilts to fit.
  Vec3 u = Vec3::Cross(f, r);
  return FromBasis(r, u, f);
}

// Normalising (cross, 1 + dot) gives the half-angle form without trigonometry: x to y yields (0,
// 0, 1, 1), a quarter turn about z. For opposite directions both parts vanish, so a half turn
// about a perpendicular is used.
Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrLength() == 0.0f || b.SqrLength() == 0.0f) return Identity();
  float d = Vec3::Dot(a, b);
  if (d < -0.999999f) return AngleAxis(180.0f, AnyPerpendicular(a));
  Vec3 c = Vec3::Cross(a, b);
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Differences under about 0.16 degrees count as 0, which lets RotateTowards return its goal
  // exactly.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // A gap of 90 degrees with maxDegrees 30 gives t = 1/3; the cap at 1 prevents passing the goal.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
  // Making w non-negative limits the angle to 180: a turn of 270 about z comes back as 90 about
  // -z.
  Quat q = w < 0.0f ? Negated(Normalized()) : Normalized();
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  degrees = 2.0f * std::acos(std::min(q.w, 1.0f)) * kRad2Deg;
  axis = s < 1e-6f ? Vec3::Right() : Vec3{q.x / s, q.y / s, q.z / s};
}

}  // namespace eng
