/*
 * Checks 4x4 matrices that act on column vectors, so in a product the rightmost factor applies
 * first. Transforms are compared with the same scale, rotation and translation done by hand
 * through Quat and Vec3. Further tests cover inversion, including a matrix that has none, and the
 * orthographic projection.
 */
#include <gtest/gtest.h>

#include "engine/base/Mat4.hpp"

namespace eng {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Mat4, TrsScalesThenRotatesThenTranslates) {
  Vec3 t{1, 2, 3}, s{2, 3, 4};
  Quat r = Quat::Euler(10, 70, -30);
  Mat4 m = Mat4::TRS(t, r, s);
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 7}};
  for (Vec3 p : points) {
    ExpectNear(m.MultiplyPoint3x4(p), t + r * Vec3::Scale(s, p));
    ExpectNear(m.MultiplyPoint(p), t + r * Vec3::Scale(s, p));
    // A direction takes the scale and rotation but not the translation.
    ExpectNear(m.MultiplyVector(p), r * Vec3::Scale(s, p));
  }
  // The product of the parts is the same matrix, and composes in the column-vector order.
  Mat4 parts = Mat4::Translate(t) * Mat4::Rotate(r) * Mat4::Scale(s);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(parts.m[i], m.m[i], 1e-5f) << i;
  EXPECT_EQ(m.Translation(), t);
  // A rotation has determinant 1, which leaves the product of the scales: 2 * 3 * 4 = 24.
  EXPECT_NEAR(m.Determinant(), 24.0f, 1e-3f);
}

TEST(Mat4, InverseUndoesAndSingularGivesZero) {
  Mat4 m = Mat4::TRS({5, -1, 2}, Quat::Euler(33, 12, 80), {0.5f, 2, 3});
  Mat4 inv = m.Inverse();
  Mat4 id = m * inv;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
  ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4({1, 2, 3})), {1, 2, 3});

  // A zero y scale flattens space, so the determinant is 0 and no inverse exists.
  Mat4 flat = Mat4::TRS({1, 1, 1}, Quat::Identity(), {1, 0, 1});
  Mat4 out = Mat4::Identity();
  EXPECT_FALSE(flat.TryInverse(out));
  EXPECT_EQ(flat.Inverse(), Mat4{});
  // A tiny but real scale is still invertible.
  EXPECT_TRUE(Mat4::Scale({1e-4f, 1e-4f, 1e-4f}).TryInverse(out));
  // The determinant is only about 1e-12 here, so a coarse cutoff on it would wrongly reject this
  // matrix.
  EXPECT_NEAR(out(0, 0), 1e4f, 1.0f);
}

TEST(Mat4, OrthoMapsTheBoxToClipSpace) {
  Mat4 p = Mat4::Ortho(-4, 2, -1, 5, 0.5f, 10);
  // The view looks down negative z: the near distance 0.5 is z = -0.5 and maps to -1, the far
  // distance 10 maps to 1.
  ExpectNear(p.MultiplyPoint({-4, -1, -0.5f}), {-1, -1, -1});
  ExpectNear(p.MultiplyPoint({2, 5, -10}), {1, 1, 1});
  // The middle of the box: (-4 + 2) / 2 = -1, (-1 + 5) / 2 = 2 and -(0.5 + 10) / 2 = -5.25.
  ExpectNear(p.MultiplyPoint({-1, 2, -5.25f}), {0, 0, 0});
  Vec4 clip = p * Vec4(2, 5, -10, 1);
  EXPECT_FLOAT_EQ(clip.w, 1);
  EXPECT_EQ(p.Transposed().Transposed(), p);
  EXPECT_EQ(p.Row(3), (Vec4{0, 0, 0, 1}));
  EXPECT_EQ(Mat4::Translate({7, 8, 9}).Column(3), (Vec4{7, 8, 9, 1}));
}

}  // namespace
}  // namespace eng
