#include <gtest/gtest.h>

#include "engine/base/Vec.hpp"

namespace eng {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Vec3, SlerpSwingsAlongTheArcAndInterpolatesTheLength) {
  const float h = std::sqrt(0.5f);
  struct Case {
    Vec3 a, b;
    float t;
    Vec3 expected;
  } cases[] = {
      {{0, 1, 0}, {1, 0, 0}, 0.0f, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, 1.0f, {1, 0, 0}},
      {{0, 1, 0}, {1, 0, 0}, 0.5f, {h, h, 0}},  // on the unit circle, not the chord's midpoint
      {{0, 1, 0}, {-1, 0, 0}, 0.5f, {-h, h, 0}},
      {{0, 2, 0}, {4, 0, 0}, 0.5f, {3 * h, 3 * h, 0}},  // length 2 -> 4 gives 3 halfway
      {{0, 0, 3}, {0, 0, 5}, 0.25f, {0, 0, 3.5f}},      // same direction: only the length moves
      {{0, 1, 0}, {1, 0, 0}, 2.0f, {1, 0, 0}},          // clamped
      {{0, 1, 0}, {1, 0, 0}, -1.0f, {0, 1, 0}},
  };
  for (const Case& c : cases) ExpectNear(Vec3::Slerp(c.a, c.b, c.t), c.expected);

  // Every point of the quarter arc keeps radius 1: this is what makes the spider round a corner.
  for (int i = 0; i <= 10; ++i) {
    Vec3 p = Vec3::Slerp({0, 1, 0}, {0, 0, -1}, i / 10.0f);
    EXPECT_NEAR(p.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(p.x, 0, 1e-6f);
  }
  ExpectNear(Vec3::SlerpUnclamped({0, 1, 0}, {1, 0, 0}, 2.0f), {0, -1, 0});
}

TEST(Vec3, SlerpDegenerateInputs) {
  // Opposite directions still rotate at constant length through some perpendicular.
  Vec3 mid = Vec3::Slerp({0, 1, 0}, {0, -1, 0}, 0.5f);
  EXPECT_NEAR(mid.Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(mid.y, 0.0f, 1e-5f);
  ExpectNear(Vec3::Slerp({0, 1, 0}, {0, -1, 0}, 1.0f), {0, -1, 0});
  // A zero end falls back to a straight line.
  ExpectNear(Vec3::Slerp({}, {2, 0, 0}, 0.25f), {0.5f, 0, 0});
}

TEST(Vec, StepsAndClamps) {
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), {1.5f, 2, 0});
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 9), {3, 4, 0});
  EXPECT_EQ(Vec2::MoveTowards({1, 1}, {1, 1}, 1), (Vec2{1, 1}));
  ExpectNear(Vec3::ClampLength({6, 8, 0}, 5), {3, 4, 0});
  ExpectNear(Vec3::ClampLength({0.6f, 0.8f, 0}, 5), {0.6f, 0.8f, 0});
  ExpectNear(Vec3::Project({2, 3, 4}, {0, 10, 0}), {0, 3, 0});
  EXPECT_EQ(Vec2::LerpClamped({0, 0}, {2, 4}, 3), (Vec2{2, 4}));
  EXPECT_EQ(Vec2::Lerp({0, 0}, {2, 4}, 1.5f), (Vec2{3, 6}));
}

}  // namespace
}  // namespace eng
