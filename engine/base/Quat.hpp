#pragma once
#include "engine/base/Vec.hpp"

namespace eng {

// Unit quaternion for rotations. Euler angles are in degrees, applied z, then x, then y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  constexpr bool operator==(const Quat&) const = default;

  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Vec3 operator*(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  // Normalised linear blend along the shorter arc: cheaper, not constant speed.
  static Quat Lerp(Quat a, Quat b, float t);
  // The rotation whose local +z points along forward and whose local +y is as close to up as possible.
  // Zero forward gives identity; an up parallel to forward is replaced by the nearest workable one.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // The smallest rotation turning direction from into direction to.
  static Quat FromToRotation(Vec3 from, Vec3 to);
  // Steps from `from` towards `to` by at most maxDegrees, never past it.
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  // Angle in degrees, [0, 180], between two rotations.
  static float Angle(Quat a, Quat b);
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  Vec3 EulerAngles() const;  // degrees in [0, 360)
  Quat Normalized() const;
  // Angle in degrees and unit axis; identity gives 0 about +x.
  void ToAngleAxis(float& degrees, Vec3& axis) const;
};

}  // namespace eng
