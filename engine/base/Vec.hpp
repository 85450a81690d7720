/*
 * Float vectors of two, three and four components whose arithmetic works component by component.
 * Plain arithmetic is constexpr, while functions that need a square root or trigonometry are
 * ordinary inline ones. Normalising, stepping, projecting and slerp test for zero or tiny lengths
 * before they divide, where the bare division operators divide as asked. The one longer algorithm
 * is Vec3::SlerpUnclamped, defined after the structs; Slerp only clamps t and calls it.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // A zero s is not caught and yields infinities or NaN, so callers check their divisor first.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact float comparison: values a rounding step apart are unequal, and a vector holding NaN is
  // unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // Too short to have a reliable direction gives zero, so the result is either unit length or
    // exactly zero.
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vec2 Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
  static constexpr Vec2 Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }  // unclamped, like Vec3's
  // Going from 0 to 10 with t = 1.5 gives 10 here, where Lerp overshoots to 15.
  static constexpr Vec2 LerpClamped(Vec2 a, Vec2 b, float t) { return Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
  // Steps at most maxDelta along the line; never passes the target.
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float len = d.Length();
    // The zero test matters when maxDelta is negative: at the target the first test fails and the
    // division would be 0/0. From (0, 0) to (3, 4) with maxDelta 2, len is 5 and the result (1.2,
    // 1.6).
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
  }
  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
  static constexpr Vec2 Up() { return {0, 1}; }
  static constexpr Vec2 Down() { return {0, -1}; }
  static constexpr Vec2 Right() { return {1, 0}; }
  static constexpr Vec2 Left() { return {-1, 0}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 converts silently wherever a Vec3 is expected, with z = 0; the way
  // back needs XY().
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 XY() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments negates the result. Cross(Right(), Up()) is
  // Forward().
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }  // unclamped
  static constexpr Vec3 LerpClamped(Vec3 a, Vec3 b, float t) { return Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
  static constexpr Vec3 Min(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }
  static constexpr Vec3 Max(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
  }
  static Vec3 ClampLength(Vec3 v, float maxLength) {
    float sqr = v.SqrLength();
    // Comparing squares spares the square root for vectors within the limit, and a zero vector
    // returns here before the division. With limit 2, (3, 4, 0) is scaled by 2 / 5 to (1.2, 1.6,
    // 0).
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
  }
  static Vec3 Project(Vec3 v, Vec3 onNormal) {
    float sqr = onNormal.SqrLength();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) is
    // 6 / 4 times it, (3, 0, 0).
    return sqr < 1e-12f ? Vec3{} : onNormal * (Dot(v, onNormal) / sqr);
  }
  // Rotates the direction of a into that of b along the great arc while the length goes linearly from |a|
  // to |b|: a point swung round a pivot keeps its radius. t is clamped to [0, 1].
  static Vec3 Slerp(Vec3 a, Vec3 b, float t) { return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
  static Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t);
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
};

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vec3 XYZ() const { return {x, y, z}; }
  constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vec4&) const = default;
  static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static constexpr Vec4 Lerp(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
};

// The free operators allow the scalar on the left, which a member operator cannot.
inline constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}
inline constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}
inline constexpr Vec4 operator*(float s, Vec4 v) {
  return v * s;
}

// Length and direction are blended apart. Halfway from (2, 0, 0) to (0, 4, 0) the length is 3 and
// the turn 45 degrees, giving about (2.12, 2.12, 0). A t outside [0, 1] keeps turning and extends
// the length line too.
inline Vec3 Vec3::SlerpUnclamped(Vec3 a, Vec3 b, float t) {
  float la = a.Length(), lb = b.Length();
  // A vector this short has no usable direction to rotate, so the blend is a straight line.
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  Vec3 da = a / la, db = b / lb;
  float length = la + (lb - la) * t;
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
  float cosTheta = std::clamp(Dot(da, db), -1.0f, 1.0f);
  float theta = std::acos(cosTheta);
  // For nearly parallel directions ortho below would be mostly rounding error, and a straight
  // blend is indistinguishable from the arc.
  if (theta < 1e-4f) return Lerp(da, db, t).Normalized() * length;
  float angle = theta * t;
  // Rotate da towards db in their common plane; for opposite directions any perpendicular plane will do.
  Vec3 ortho = db - da * cosTheta;
  // With db = -da the subtraction cancels to almost nothing. Right() serves as helper axis unless
  // da lies mostly along x, since crossing near-parallel vectors would vanish again.
  if (ortho.SqrLength() < 1e-10f) {
    ortho = Cross(da, std::fabs(da.x) < 0.9f ? Right() : Up());
  }
  ortho = ortho.Normalized();
  // da and ortho are perpendicular unit vectors, so this sum stays on the unit circle until length
  // scales it.
  return (da * std::cos(angle) + ortho * std::sin(angle)) * length;
}

}  // namespace eng
