#include <gtest/gtest.h>

#include "engine/base/Quat.hpp"

namespace eng {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Same rotation: q and -q both count.
void ExpectSameRotation(Quat a, Quat b) {
  EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, 1e-5f);
}

TEST(Quat, EulerRoundTrips) {
  const Vec3 cases[] = {{0, 0, 0},    {30, 0, 0},      {0, 45, 0},     {0, 0, 60},    {10, 20, 30},
                        {80, 170, 5}, {300, 200, 100}, {45, 315, 270}, {89.5f, 0, 0}, {0, 180, 180}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    Vec3 back = q.EulerAngles();
    // The angles may come back as another triple for the same rotation; the rotation must match.
    ExpectSameRotation(Quat::Euler(back), q);
    EXPECT_GE(back.x, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  ExpectNear(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
  // Order: z first, then x, then y.
  ExpectNear(Quat::Euler(90, 90, 0) * Vec3{0, 0, 1}, {0, -1, 0});
  ExpectNear(Quat::Euler(0, 90, 90) * Vec3{1, 0, 0}, {0, 1, 0});
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
}

TEST(Quat, SlerpEndpointsMidpointsAndShortestPath) {
  Quat a = Quat::Identity(), b = Quat::AngleAxis(90, {0, 0, 1});
  ExpectSameRotation(Quat::Slerp(a, b, 0), a);
  ExpectSameRotation(Quat::Slerp(a, b, 1), b);
  ExpectSameRotation(Quat::Slerp(a, b, 0.5f), Quat::AngleAxis(45, {0, 0, 1}));
  ExpectSameRotation(Quat::Slerp(a, b, 0.25f), Quat::AngleAxis(22.5f, {0, 0, 1}));
  ExpectSameRotation(Quat::Slerp(a, b, 7), b);  // clamped
  ExpectSameRotation(Quat::SlerpUnclamped(a, b, 2), Quat::AngleAxis(180, {0, 0, 1}));
  // -b is b; the blend must still take the 45 degree way, not the 315 degree one.
  Quat negB{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quat::Slerp(a, negB, 0.5f), Quat::AngleAxis(45, {0, 0, 1}));
  ExpectSameRotation(Quat::Lerp(a, negB, 0.5f), Quat::AngleAxis(45, {0, 0, 1}));
  // Nearly equal rotations do not blow up.
  Quat c = Quat::AngleAxis(0.001f, {0, 1, 0});
  Quat mid = Quat::Slerp(a, c, 0.5f);
  EXPECT_NEAR(Quat::Dot(mid, mid), 1.0f, 1e-5f);
  // The spider's turn round a ceiling corner: the rotation halfway is halfway.
  Quat floor = Quat::LookRotation({0, 0, 1}, {0, 1, 0});
  Quat wall = Quat::LookRotation({0, 0, 1}, {-1, 0, 0});
  ExpectNear(Quat::Slerp(floor, wall, 0.5f) * Vec3{0, 1, 0}, {-std::sqrt(0.5f), std::sqrt(0.5f), 0});
}

TEST(Quat, LookRotationBuildsTheBasis) {
  struct Case {
    Vec3 forward, up;
  } cases[] = {{{0, 0, 1}, {0, 1, 0}}, {{0, 0, 1}, {0, -1, 0}}, {{0, 0, 1}, {1, 0, 0}},
               {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 2, 3}, {0, 1, 0}},
               {{0, 0, 5}, {0, 3, 1}}};
  for (const Case& c : cases) {
    Quat q = Quat::LookRotation(c.forward, c.up);
    ExpectNear(q * Vec3::Forward(), c.forward.Normalized());
    Vec3 up = q * Vec3::Up();
    EXPECT_NEAR(Vec3::Dot(up, c.forward.Normalized()), 0, 1e-5f);
    EXPECT_GT(Vec3::Dot(up, c.up), 0);  // the up hint wins as far as it can
    ExpectNear(Vec3::Cross(up, q * Vec3::Forward()), q * Vec3::Right());
  }
  ExpectSameRotation(Quat::LookRotation({0, 0, 1}, {0, 1, 0}), Quat::Identity());
  // Upside down, local right is world left: left and right swap on a ceiling.
  ExpectNear(Quat::LookRotation({0, 0, 1}, {0, -1, 0}).Inverse() * Vec3{1, 0, 0}, {-1, 0, 0});
  // Degenerate hints.
  ExpectSameRotation(Quat::LookRotation({0, 0, 0}, {0, 1, 0}), Quat::Identity());
  ExpectNear(Quat::LookRotation({0, 1, 0}, {0, 1, 0}) * Vec3::Forward(), {0, 1, 0});
}

TEST(Quat, FromToRotateTowardsAndAngles) {
  struct Case {
    Vec3 from, to;
  } cases[] = {{{1, 0, 0}, {0, 1, 0}},
               {{1, 0, 0}, {1, 0, 0}},
               {{1, 0, 0}, {-1, 0, 0}},
               {{0, 2, 0}, {0, 0, -3}},
               {{1, 1, 1}, {-1, 0, 2}}};
  for (const Case& c : cases)
    ExpectNear(Quat::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized());
  // The smallest rotation: a quarter turn between perpendicular axes.
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::FromToRotation({1, 0, 0}, {0, 1, 0})), 90, 1e-3f);

  Quat target = Quat::AngleAxis(90, {0, 1, 0});
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::RotateTowards(Quat::Identity(), target, 30)), 30, 1e-3f);
  ExpectSameRotation(Quat::RotateTowards(Quat::Identity(), target, 500), target);
  EXPECT_NEAR(Quat::Angle(target, Quat::AngleAxis(-90, {0, 1, 0})), 180, 1e-3f);
  EXPECT_EQ(Quat::Angle(target, target), 0);

  float deg;
  Vec3 axis;
  Quat::AngleAxis(120, {0, 0, -2}).ToAngleAxis(deg, axis);
  EXPECT_NEAR(deg, 120, 1e-3f);
  ExpectNear(axis, {0, 0, -1});
}

}  // namespace
}  // namespace eng
