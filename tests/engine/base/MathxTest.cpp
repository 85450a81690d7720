#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Mathx.hpp"

namespace eng {
namespace {

TEST(Mathx, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  struct Case {
    double in, out;
  } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},      {-0.5, -0}, {-1.5, -2},
               {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7, 7},     {1e9 + 0.5, 1e9}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathx::RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(Mathx::RoundHalfEven(static_cast<float>(c.in)), static_cast<float>(c.out)) << c.in;
  }
  EXPECT_EQ(Mathx::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathx::RoundToInt(-3.5f), -4);
}

TEST(Mathx, CoordinateRoundingRoundsToFiveDecimalsBeforeTruncating) {
  struct Case {
    float in;
    int out;
  } cases[] = {
      {0.999999f, 1}, {-0.4999999f, 0}, {-0.999999f, -1}, {1.999994f, 1},   {2.0f, 2},
      {0.5f, 0},      {-1.5f, -1},      {3.000004f, 3},   {-2.999996f, -3}, {0.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Mathx::TruncateAfter5Decimals(c.in), c.out) << c.in;
  // Plain truncation gets the first two wrong; that is the point of the rounding step.
  EXPECT_EQ(static_cast<int>(0.999999f), 0);

  EXPECT_FLOAT_EQ(Mathx::RoundTo5Decimals(0.123455f), 0.12346f);  // float is a hair above the half
  EXPECT_DOUBLE_EQ(Mathx::RoundDecimals(0.125, 2), 0.12);         // exact half goes to even
  EXPECT_DOUBLE_EQ(Mathx::RoundDecimals(0.375, 2), 0.38);
}

TEST(Mathx, WrappingHelpers) {
  struct Case {
    float t, length, repeat, pingPong;
  } cases[] = {
      {0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
      {4.0f, 3.0f, 1.0f, 2.0f}, {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
      {7.5f, 3.0f, 1.5f, 1.5f}, {5.0f, 2.5f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathx::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
    EXPECT_NEAR(Mathx::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
  }
  // Repeat differs from fmod for negatives: fmod keeps the dividend's sign.
  EXPECT_FLOAT_EQ(std::fmod(-1.0f, 3.0f), -1.0f);

  EXPECT_FLOAT_EQ(Mathx::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathx::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathx::DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(Mathx::DeltaAngle(720, 90), 90);
}

TEST(Mathx, InterpolationAndStepping) {
  EXPECT_FLOAT_EQ(Mathx::Lerp(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Mathx::Lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(Mathx::Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(Mathx::LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(Mathx::InverseLerp(2, 4, 3.5f), 0.75f);
  EXPECT_FLOAT_EQ(Mathx::InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_FLOAT_EQ(Mathx::InverseLerp(2, 4, 9), 1);
  EXPECT_FLOAT_EQ(Mathx::InverseLerp(3, 3, 3), 0);
  EXPECT_FLOAT_EQ(Mathx::MoveTowards(1, 5, 3), 4);
  EXPECT_FLOAT_EQ(Mathx::MoveTowards(1, 5, 10), 5);
  EXPECT_FLOAT_EQ(Mathx::MoveTowards(5, 1, 1), 4);
  EXPECT_EQ(Mathx::Clamp(7, 0, 5), 5);
  EXPECT_FLOAT_EQ(Mathx::Clamp01(-0.1f), 0);
  EXPECT_TRUE(Mathx::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathx::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathx::Approximately(1.0f, 1.0001f));
  EXPECT_FALSE(Mathx::Approximately(0.0f, 1e-5f));
}

TEST(Mathx, AnglesBetweenDirections) {
  struct Case {
    Vec2 from, to;
    float signedDeg;
  } cases[] = {
      {{1, 0}, {0, 1}, 90},   {{1, 0}, {0, -1}, -90}, {{0, 1}, {1, 0}, -90},
      {{1, 0}, {-1, 0}, 180}, {{2, 2}, {3, 0}, -45},  {{1, 0}, {1, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathx::SignedAngle(c.from, c.to), c.signedDeg, 1e-3f);
    EXPECT_NEAR(Mathx::Angle(c.from, c.to), std::fabs(c.signedDeg), 1e-3f);
  }
  EXPECT_FLOAT_EQ(Mathx::Angle(Vec2{}, Vec2{1, 0}), 0);
  EXPECT_NEAR(Mathx::Angle(Vec3{1, 0, 0}, Vec3{0, 0, 5}), 90, 1e-3f);
  EXPECT_NEAR(Mathx::SignedAngle(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}), 90, 1e-3f);
  EXPECT_NEAR(Mathx::SignedAngle(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, -1}), -90, 1e-3f);
}

// The exact critically damped spring over one step, to check the smoother against.
struct Spring {
  double offset, velocity;  // offset = position - target
  void Advance(double smoothTime, double dt) {
    double omega = 2.0 / smoothTime, decay = std::exp(-omega * dt);
    double temp = (velocity + omega * offset) * dt;
    offset = (offset + temp) * decay;
    velocity = (velocity - omega * temp) * decay;
  }
};

TEST(DampTowards, FollowsTheCriticallyDampedSpring) {
  // Pinned first steps from current 0 to target 10, smooth time 0.5, 60 fps.
  float v = 0, x = 0;
  const float pinned[][2] = {{0.0206102f, 2.4948474f}, {0.0800796f, 4.6681978f}, {0.1733150f, 6.5511233f}};
  for (const auto& p : pinned) {
    x = Mathx::DampTowards(x, 10, v, 0.5f, Mathx::Infinity, 1.0f / 60);
    EXPECT_NEAR(x, p[0], 1e-5f);
    EXPECT_NEAR(v, p[1], 1e-4f);
  }

  // Over a whole approach the path stays within a tiny fraction of the distance of the real spring.
  struct Case {
    float start, target, velocity, smoothTime, dt;
  } cases[] = {{0, 10, 0, 0.5f, 1.0f / 60}, {5, -3, 2, 0.2f, 1.0f / 30}, {0, 1, 0, 1.0f, 0.005f}};
  for (const Case& c : cases) {
    Spring spring{c.start - c.target, c.velocity};
    float pos = c.start, vel = c.velocity;
    for (int i = 0; i < 120; ++i) {
      pos = Mathx::DampTowards(pos, c.target, vel, c.smoothTime, Mathx::Infinity, c.dt);
      spring.Advance(c.smoothTime, c.dt);
      ASSERT_NEAR(pos - c.target, spring.offset, 2e-3 * std::fabs(c.start - c.target)) << i;
    }
  }
}

TEST(DampTowards, ConvergesWithoutOvershootingEvenFromAFastStart) {
  struct Case {
    float velocity, smoothTime, dt;
  } cases[] = {{0, 0.5f, 1.0f / 60}, {100, 0.5f, 1.0f / 60}, {0, 0.1f, 1.0f}, {-20, 0.3f, 0.25f}};
  for (const Case& c : cases) {
    float x = 0, v = c.velocity;
    for (int i = 0; i < 600; ++i) {
      x = Mathx::DampTowards(x, 10, v, c.smoothTime, Mathx::Infinity, c.dt);
      ASSERT_LE(x, 10.0f) << i;
      ASSERT_TRUE(std::isfinite(v));
    }
    EXPECT_NEAR(x, 10, 1e-3f);
    EXPECT_NEAR(v, 0, 1e-2f);
  }
  // Landing on the target by the guard stops it dead there.
  float v = 1000;
  EXPECT_EQ(Mathx::DampTowards(9.9f, 10, v, 0.5f, Mathx::Infinity, 1.0f / 60), 10.0f);
  EXPECT_EQ(v, 0.0f);
}

TEST(DampTowards, SpeedIsClampedToMaxSpeed) {
  float x = 0, v = 0;
  float first = Mathx::DampTowards(0, 10, v, 0.3f, 2, 1.0f / 60);
  EXPECT_NEAR(first, 0.0033552f, 1e-6f);  // as if the target were only maxSpeed * smoothTime away
  v = 0;
  for (int i = 0; i < 600; ++i) {
    float before = x;
    x = Mathx::DampTowards(x, 1000, v, 0.3f, 2, 1.0f / 60);
    ASSERT_LE(v, 2.0f * 1.001f);
    ASSERT_LE(x - before, 2.0f / 60 * 1.001f);
  }
  EXPECT_GT(v, 2.0f * 0.95f);  // cruising just under the limit (the step lags the continuous spring)
}

TEST(DampTowards, ZeroDeltaLeavesValueAndVelocityAlone) {
  // With the time scale at 0 the camera must hold still, not turn its velocity into 0/0.
  for (float start : {3.0f, 10.0f}) {
    float v = 1.5f;
    EXPECT_EQ(Mathx::DampTowards(start, 10, v, 0.5f, 10, 0), start);
    EXPECT_EQ(v, 1.5f);
  }
  Vec3 vv{1, 2, 3};
  EXPECT_EQ(Mathx::DampTowards(Vec3{10, 0, 0}, Vec3{10, 0, 0}, vv, 0.5f, 10, 0), (Vec3{10, 0, 0}));
  EXPECT_EQ(vv, (Vec3{1, 2, 3}));
}

TEST(DampTowards, VectorsMoveAlongTheLineAndClampTheirSpeedAsAWhole) {
  // Along one axis the vector smoother gives the scalar path exactly.
  Vec3 p{0, 0, -10}, vel;
  float s = 0, sv = 0;
  for (int i = 0; i < 60; ++i) {
    p = Mathx::DampTowards(p, Vec3{0, -20, -10}, vel, 0.5f, 10, 1.0f / 60);
    s = Mathx::DampTowards(s, -20, sv, 0.5f, 10, 1.0f / 60);
    ASSERT_FLOAT_EQ(p.y, s);
    ASSERT_FLOAT_EQ(p.x, 0);
    ASSERT_FLOAT_EQ(p.z, -10);
  }
  // Diagonally the speed limit applies to the length, not per axis.
  Vec2 q, qv;
  for (int i = 0; i < 600; ++i) q = Mathx::DampTowards(q, Vec2{1000, 1000}, qv, 0.3f, 2, 1.0f / 60);
  EXPECT_LE(qv.Length(), 2.0f * 1.001f);
  EXPECT_GT(qv.Length(), 2.0f * 0.95f);
  EXPECT_NEAR(qv.x, qv.y, 1e-4f);
  // No overshoot of a point target from a sideways start.
  Vec2 r{0, 0}, rv{0, 50};
  for (int i = 0; i < 600; ++i) r = Mathx::DampTowards(r, Vec2{5, 0}, rv, 0.2f, Mathx::Infinity, 1.0f / 60);
  EXPECT_NEAR(Vec2::Distance(r, {5, 0}), 0, 1e-3f);
}

TEST(Mathx, PerlinNoiseIsSmoothBoundedAndRepeatable) {
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) EXPECT_FLOAT_EQ(Mathx::PerlinNoise(float(x), float(y)), 0.5f);
  float lo = 1, hi = 0, maxStep = 0;
  auto along = [](int i) {
    float x = -50.0f + i * 0.005f;
    return Mathx::PerlinNoise(x, 0.37f + x * 0.1f);
  };
  float prev = along(0);
  for (int i = 1; i <= 20000; ++i) {
    float n = along(i);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
    maxStep = std::max(maxStep, std::fabs(n - prev));
    prev = n;
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.4f);   // it does vary
  EXPECT_LT(maxStep, 0.02f);  // and is continuous: no jumps at cell edges, negative ones included
  EXPECT_EQ(Mathx::PerlinNoise(12.3f, -4.56f), Mathx::PerlinNoise(12.3f, -4.56f));
  EXPECT_NE(Mathx::PerlinNoise(0.3f, 0.7f), Mathx::PerlinNoise(256.3f + 1, 0.7f));
}

}  // namespace
}  // namespace eng
