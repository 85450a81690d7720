/*
 * Builds transform matrices, multiplies and inverts them, and applies them to points and
 * directions. Elements are addressed by (row, col) or by flat column-major index, where 0 to 3 are
 * the first column and 12 to 14 the translation. Determinant and TryInverse both start from the
 * adjugate computed by one helper, and Inverse wraps TryInverse.
 */
#include "engine/base/Mat4.hpp"

#include <cmath>

namespace eng {

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r = Identity();
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

// Expects a unit quaternion and does not normalise it; another length would distort the result.
// For 90 degrees about z, z = w = 0.7071, so zz = wz = 0.5: the first column becomes (0, 1, 0) and
// the x axis lands on y.
Mat4 Mat4::Rotate(Quat q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r = Identity();
  r(0, 0) = 1 - 2 * (yy + zz);
  r(0, 1) = 2 * (xy - wz);
  r(0, 2) = 2 * (xz + wy);
  r(1, 0) = 2 * (xy + wz);
  r(1, 1) = 1 - 2 * (xx + zz);
  r(1, 2) = 2 * (yz - wx);
  r(2, 0) = 2 * (xz - wy);
  r(2, 1) = 2 * (yz + wx);
  r(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r = Identity();
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

// Gives Translate(t) * Rotate(q) * Scale(s) without two full products: scaling on the right
// multiplies whole columns, and translating on the left only fills the last one. With t.x = 5, no
// rotation and s.x = 2, x = 1 maps to 7.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = Rotate(q);
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

// Each axis is scaled to a width of 2, then shifted to centre on 0. With left 0 and right 800, x =
// 0 gives -1 and x = 800 gives 2 - 1 = 1. The two bounds of an axis must differ, as their
// difference is the divisor.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Mat4 r = Identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
      r(row, col) = sum;
    }
  }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {Vec4::Dot(Row(0), v), Vec4::Dot(Row(1), v), Vec4::Dot(Row(2), v), Vec4::Dot(Row(3), v)};
}

Mat4 Mat4::Transposed() const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  return r;
}

// Cofactor expansion (the classic 4x4 inverse written out); inv holds the adjugate, column-major.
static void Adjugate(const std::array<float, 16>& a, std::array<float, 16>& inv) {
  // Each entry is a signed 3x3 determinant of the source, so a and inv must be different arrays:
  // later entries still read elements of a.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

float Mat4::Determinant() const {
  std::array<float, 16> inv;
  Adjugate(m, inv);
  // Expansion along the first column: m[0] to m[3] times the first row of the adjugate.
  return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

bool Mat4::TryInverse(Mat4& out) const {
  std::array<float, 16> inv;
  Adjugate(m, inv);
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (det == 0.0f) return false;
  float invDet = 1.0f / det;
  // A tiny determinant passes the zero test but can overflow its reciprocal: a uniform scale of
  // 1e-13 gives 1e-39, and 1 / 1e-39 exceeds the float range. A NaN determinant is caught here
  // too. On failure out keeps its old value.
  if (!std::isfinite(invDet)) return false;
  for (std::size_t i = 0; i < 16; ++i) out.m[i] = inv[i] * invDet;
  return true;
}

Mat4 Mat4::Inverse() const {
  Mat4 r;
  if (!TryInverse(r)) return Mat4{};
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec4 v = *this * Vec4(p, 1.0f);
  // A result with w = 0 has no finite position, so it becomes the origin instead of infinities or
  // NaN.
  float invW = v.w != 0.0f ? 1.0f / v.w : 0.0f;
  return {v.x * invW, v.y * invW, v.z * invW};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Acts like a w of 0; scale still applies, so the length may change.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec4 Mat4::Column(int c) const {
  return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)};
}
Vec4 Mat4::Row(int r) const {
  return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)};
}

}  // namespace eng
