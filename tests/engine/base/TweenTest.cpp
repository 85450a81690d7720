/*
 * Checks the easing curves by direct call and through the table that pairs names with function
 * pointers. A curve takes elapsed time, start value, total change and duration, in that order, so
 * fn(2, 3, 5, 2) is the end of an ease from 3 to 8. One test walks the table for its ends; the
 * others pin chosen points and overshoots.
 */
#include "engine/base/Tween.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
using eng::Tween;

TEST(Tween, EveryCurveStartsAtBAndEndsAtBPlusC) {
  int count = 0;
  const Tween::Named* all = Tween::All(count);
  // A hard stop before the walk; adding or removing a curve means changing this number.
  ASSERT_EQ(count, 41);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(std::string(all[i].name));
    // The elastic curves keep the published formula's 2^-10 tail instead of snapping to the ends.
    const float tolerance =
        std::string(all[i].name).find("Elastic") != std::string::npos ? 5.0f / 512 : 1e-3f;
    EXPECT_NEAR(all[i].fn(0, 3, 5, 2), 3, tolerance);
    EXPECT_NEAR(all[i].fn(2, 3, 5, 2), 8, tolerance);
    // Two different curves under one name would fail here, as the lookup can return just one of
    // them.
    EXPECT_EQ(Tween::ByName(all[i].name), all[i].fn);
  }
  EXPECT_EQ(Tween::ByName("NoSuchEase"), nullptr);
}

TEST(Tween, PinnedPointsOfTheCurves) {
  struct Case {
    const char* name;
    // With start 0, change 1 and duration 1, QuadEaseOutIn at 0.25 is half of an ease-out at 0.5:
    // 0.5 * 0.75 = 0.375.
    float t, expected;
  } cases[] = {
      {"QuadEaseInOut", 0.5f, 0.5f},      {"QuadEaseInOut", 1, 1},
      {"QuadEaseIn", 0.5f, 0.25f},        {"QuadEaseOut", 0.5f, 0.75f},
      {"CubicEaseInOut", 0.25f, 0.0625f}, {"CubicEaseInOut", 0.75f, 0.9375f},
      {"QuartEaseOut", 0.5f, 0.9375f},    {"QuintEaseIn", 0.5f, 0.03125f},
      {"SineEaseOut", 0.5f, 0.70710677f}, {"CircEaseIn", 0.5f, 0.13397461f},
      {"BounceEaseOut", 0.5f, 0.765625f}, {"QuadEaseOutIn", 0.25f, 0.375f},
      {"QuadEaseOutIn", 0.75f, 0.625f},   {"Linear", 0.3f, 0.3f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Tween::ByName(c.name)(c.t, 0, 1, 1), c.expected, 1e-5f) << c.name;
}

TEST(Tween, OvershootAndExactEnds) {
  EXPECT_GT(Tween::BackEaseOut(0.5f, 0, 1, 1), 1.0f);
  EXPECT_LT(Tween::BackEaseIn(0.2f, 0, 1, 1), 0.0f);
  // Exact, since a bare 2^-10 factor would start at 2 + 3/1024.
  EXPECT_EQ(Tween::ExpoEaseIn(0, 2, 3, 4), 2.0f);
  EXPECT_EQ(Tween::ExpoEaseOut(4, 2, 3, 4), 5.0f);
  float lowest = 1;
  for (float t = 0; t < 1; t += 0.01f) lowest = std::min(lowest, Tween::ElasticEaseIn(t, 0, 1, 1));
  EXPECT_LT(lowest, 0.0f);  // the elastic swings below the start before it leaves
  // The gameplay ease is the same curve, clamped outside [0, 1].
  for (float t : {-1.0f, 0.0f, 0.3f, 0.5f, 0.8f, 1.0f, 2.0f})
    EXPECT_FLOAT_EQ(Tween::CubicInOut01(t), Tween::CubicEaseInOut(std::clamp(t, 0.0f, 1.0f), 0, 1, 1));
}

}  // namespace
