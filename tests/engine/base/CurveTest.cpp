/*
 * Checks curves made of keys joined by cubic Hermite segments. A key holds time, value, incoming
 * tangent and outgoing tangent, and a segment uses the outgoing tangent of its left key and the
 * incoming one of its right key. Evaluate holds the end values outside the keys, while
 * EvaluateUnclamped continues in a straight line along the outer tangents.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Curve.hpp"

namespace eng {
namespace {

TEST(Curve, HermiteSegmentsHitKeysAndFollowTangents) {
  Curve c{{0, 0, 0, 0}, {1, 1, 0, 0}, {3, -1, -2, 4}};
  struct Case {
    float t, value;
  } cases[] = {
      {0, 0},
      {1, 1},
      {3, -1},            // keys
      {0.5f, 0.5f},       // smoothstep with flat tangents: symmetric
      {0.25f, 0.15625f},  // 3s^2 - 2s^3
      {2, 0.5f},          // s = 0.5, dt = 2: 0.5 * 1 + 0.5 * -1 + (-0.125) * (2 * -2)
  };
  for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.value, 1e-5f) << k.t;

  // The slope at a key equals its tangent (numerically, from each side).
  const float h = 1e-3f;
  // Approached from the left, so the incoming tangent -2 counts and the outgoing 4 plays no part.
  EXPECT_NEAR((c.Evaluate(3) - c.Evaluate(3 - h)) / h, -2, 1e-2f);
  EXPECT_NEAR((c.Evaluate(1 + h) - c.Evaluate(1)) / h, 0, 1e-2f);
}

TEST(Curve, OutsideTheKeysClampedOrExtrapolated) {
  Curve c{{1, 2, -1, 0.5f}, {4, 5, 3, 3}};
  EXPECT_FLOAT_EQ(c.Evaluate(-10), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(10), 5);
  EXPECT_FLOAT_EQ(c.EvaluateUnclamped(0), 3);   // 2 + (-1) * (0 - 1)
  EXPECT_FLOAT_EQ(c.EvaluateUnclamped(6), 11);  // 5 + 3 * 2
  EXPECT_FLOAT_EQ(c.EvaluateUnclamped(2.5f), c.Evaluate(2.5f));
  EXPECT_FLOAT_EQ(c.LastKeyTime(), 4);

  // Without keys there is nothing to hold or extend, and the result is 0.
  Curve empty;
  EXPECT_EQ(empty.Evaluate(1), 0);
  EXPECT_EQ(empty.EvaluateUnclamped(1), 0);
  EXPECT_EQ(empty.LastKeyTime(), 0);
  Curve one{{2, 7, 1, 1}};
  EXPECT_EQ(one.Evaluate(0), 7);
  EXPECT_EQ(one.Evaluate(5), 7);
  // The lone key is extended along its tangent: 7 + 1 * (5 - 2) = 10.
  EXPECT_EQ(one.EvaluateUnclamped(5), 10);
}

TEST(Curve, HelpersKeyOrderAndSteps) {
  Curve lin = Curve::Linear(0, 10, 2, 20);
  for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(lin.Evaluate(t), 10 + 5 * t, 1e-4f);
  EXPECT_NEAR(lin.EvaluateUnclamped(4), 30, 1e-4f);
  Curve flat = Curve::Constant(0, 1, 3);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.4f), 3);
  EXPECT_FLOAT_EQ(flat.EvaluateUnclamped(9), 3);
  Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  // 3 * 0.01 - 2 * 0.001 = 0.028.
  EXPECT_NEAR(ease.Evaluate(0.1f), 0.028f, 1e-5f);

  // Keys given or added out of order are sorted; a segment between them is used, not a stale neighbour.
  Curve c{{2, 20, 0, 0}, {0, 0, 0, 0}};
  c.AddKey({1, 100, 0, 0});
  ASSERT_EQ(c.Keys().size(), 3u);
  EXPECT_EQ(c.Keys()[0].Time, 0);
  EXPECT_EQ(c.Keys()[1].Time, 1);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 100);
  // Halfway from 0 to 100 with flat tangents; the old segment from 0 to 20 would give 3.125 here.
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 50);

  const float inf = std::numeric_limits<float>::infinity();
  // An infinite tangent turns the segment into a step: the left value holds until the next key's
  // time is reached.
  Curve step{{0, 1, 0, inf}, {1, 5, inf, 0}};
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

}  // namespace
}  // namespace eng
