#pragma once
#include <array>

#include "engine/base/Quat.hpp"
#include "engine/base/Vec.hpp"

namespace eng {

// 4x4 float matrix, column-major (m[col * 4 + row]), acting on column vectors: M * v.
struct Mat4 {
  std::array<float, 16> m{};

  constexpr float operator()(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
  constexpr float& operator()(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
  constexpr bool operator==(const Mat4&) const = default;

  static constexpr Mat4 Identity() {
    Mat4 r;
    r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
    return r;
  }
  static Mat4 Translate(Vec3 t);
  static Mat4 Rotate(Quat q);
  static Mat4 Scale(Vec3 s);
  // Scale first, then rotate, then translate: the local-to-parent matrix of a transform.
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // Right-handed clip space looking down -z, depth mapped to [-1, 1] (the usual GL convention).
  static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Mat4 Transposed() const;
  float Determinant() const;
  // The inverse, or the zero matrix when this one is singular (a zero scale, say).
  Mat4 Inverse() const;
  bool TryInverse(Mat4& out) const;

  // Full projective transform of a point (divides by w).
  Vec3 MultiplyPoint(Vec3 p) const;
  // Affine transform of a point: the bottom row is ignored.
  Vec3 MultiplyPoint3x4(Vec3 p) const;
  // Direction transform: no translation.
  Vec3 MultiplyVector(Vec3 v) const;
  Vec3 Translation() const { return {m[12], m[13], m[14]}; }
  Vec4 Column(int c) const;
  Vec4 Row(int r) const;
};

}  // namespace eng
