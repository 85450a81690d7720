/*
 * Checks the velocity worked out from a short history of timed points. Each estimate feeds its
 * samples, oldest first, to a new tracker and asks for units per second.
 */
#include "game/core/VelocityTracker.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {
using eng::Vec2;
using quarn::VelocityTracker;

struct Sample {
  Vec2 point;
  float time;
};

Vec2 VelocityOf(const std::vector<Sample>& samples, float maxVelocity = 1e30f) {
  VelocityTracker tracker;
  for (const Sample& s : samples) tracker.AddPoint(s.point, s.time);
  return tracker.ComputeCurrentVelocity(1, maxVelocity);
}

TEST(VelocityTracker, EstimatesFromTheHistory) {
  struct Case {
    const char* name;
    std::vector<Sample> samples;
    Vec2 velocity;
  };
  // Speeds are measured from the oldest kept sample. In the three-sample row 10 / 0.1 = 100 and 30
  // / 0.15 = 200, which average to 150.
  const std::vector<Case> cases = {
      {"one sample", {{{5, 5}, 0.1f}}, {0, 0}},
      {"two samples", {{{0, 0}, 0.1f}, {{10, -20}, 0.2f}}, {100, -200}},
      {"each newer sample weighs as much as the older ones",
       {{{0, 0}, 0.1f}, {{10, 0}, 0.2f}, {{30, 0}, 0.25f}},
       {150, 0}},
      {"the newest of four is left out",
       {{{0, 0}, 0.1f}, {{10, 0}, 0.15f}, {{20, 0}, 0.2f}, {{5000, 0}, 0.25f}},
       {200, 0}},
      {"samples more than 0.2 s before the newest are forgotten",
       {{{0, 0}, 0.1f}, {{900, 0}, 0.15f}, {{50, 0}, 0.4f}, {{55, 0}, 0.45f}},
       {100, 0}},
      {"only old samples left: one sample", {{{0, 0}, 0.1f}, {{900, 0}, 0.15f}, {{50, 0}, 0.4f}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 v = VelocityOf(c.samples);
    EXPECT_NEAR(v.x, c.velocity.x, 1e-2f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-2f);
  }
}

TEST(VelocityTracker, AFullHistoryDropsItsOldestAndResultsAreClamped) {
  // The outlier is just 0.1 s older than the newest point, so it must go by count, not by age. The
  // rest move 10 units every 0.01 s, which is 1000 per second.
  std::vector<Sample> samples = {{{-9000, 0}, 1.0f}};  // an outlier that must fall out
  for (int i = 1; i <= 10; ++i) samples.push_back({{10.0f * float(i), 0}, 1.0f + 0.01f * float(i)});
  EXPECT_NEAR(VelocityOf(samples).x, 1000.0f, 1.0f);
  // Unclamped this would be 1000 and -1000; each axis is limited separately and keeps its sign.
  const Vec2 clamped = VelocityOf({{{0, 0}, 0.1f}, {{100, -100}, 0.2f}}, 50);
  EXPECT_EQ(clamped, (Vec2{50, -50}));

  VelocityTracker tracker;
  tracker.AddPoint({0, 0}, 0.1f);
  tracker.AddPoint({10, 0}, 0.2f);
  tracker.Reset();
  EXPECT_EQ(tracker.ComputeCurrentVelocity(1), (Vec2{0, 0}));
}

}  // namespace
