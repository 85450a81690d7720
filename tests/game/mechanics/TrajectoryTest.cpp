#include <gtest/gtest.h>

#include <cmath>

#include "engine/loop/Engine.hpp"
#include "game/mechanics/Flyer.hpp"
#include "game/mechanics/Trajectory.hpp"

namespace quarn {
namespace {

// Drives a trajectory on a bare mover, one fixed step at a time, the way a settling walker does.
struct Glide {
  eng::Engine engine;
  Flyer* mover = nullptr;
  Trajectory trajectory;
  float topSpeedSeen = 0;

  Glide(float startX, float startVx) {
    mover = &engine.CreateObject("Mover").Add<Flyer>();
    mover->Owner().GetTransform().SetPosition({startX, 0, 0});
    mover->Velocity = {startVx, 0, 0};
  }
  float X() const { return mover->Owner().GetTransform().Position().x; }
  // Steps until Apply reports done; returns the step count.
  int Run(float target) {
    trajectory.Setup(*mover, {target, 0, 0});
    for (int i = 1; i < 600; ++i) {
      engine.RunFrame();
      if (trajectory.Apply(*mover)) return i;
      topSpeedSeen = std::max(topSpeedSeen, std::fabs(mover->Velocity.x));
    }
    return -1;
  }
};

TEST(TrajectoryTest, EndsOnTargetWhetherOrNotTopSpeedIsReached) {
  struct Case {
    const char* name;
    float start, vx, target;
    bool reachesTop;
  } cases[] = {
      {"long glide right", 0, 0, 4, true},
      {"long glide left with a head start", 0, -2, -4, true},
      {"short hop", 0, 0, 0.3f, false},
      {"short hop left", 1, 0, 0.6f, false},
      {"already faster than needed", 0, 4, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Glide g(c.start, c.vx);
    int steps = g.Run(c.target);
    ASSERT_GT(steps, 0);
    // The last planned position before completion is within one step of the target ...
    EXPECT_NEAR(g.X(), c.target, 5.0f / 60);
    // ... and the top speed (5) is reached only when the distance needs it.
    if (c.reachesTop)
      EXPECT_NEAR(g.topSpeedSeen, 5.0f, 0.01f);
    else
      EXPECT_LT(g.topSpeedSeen, 4.99f);
  }
}

TEST(TrajectoryTest, ProfileMathAndOvershoot) {
  Glide g(0, 1);
  g.mover->Acceleration = 10;
  g.trajectory.Setup(*g.mover, {10, 0, 0});
  Trajectory::DeltaVelocity dv = g.trajectory.AccelerateCoastDecelerate(0.2f, 1, 0.3f);
  // top = 1 + 2 = 3; 0.2 + 0.2 + 3 + 0.9 - 0.45
  EXPECT_NEAR(dv.delta, 3.85f, 1e-5);
  EXPECT_NEAR(dv.velocity, 0, 1e-5);
  EXPECT_TRUE(Trajectory::Overshoot(2, 2));
  EXPECT_TRUE(Trajectory::Overshoot(-2, -3));
  EXPECT_FALSE(Trajectory::Overshoot(2, 1.9f));
  EXPECT_FALSE(Trajectory::Overshoot(0, 1));
}

TEST(TrajectoryTest, InactiveOrCancelledHasNothingToDo) {
  Glide g(0, 0);
  EXPECT_TRUE(g.trajectory.Apply(*g.mover));
  g.trajectory.Setup(*g.mover, {3, 0, 0});
  EXPECT_TRUE(g.trajectory.Active());
  g.trajectory.Cancel(*g.mover);
  EXPECT_TRUE(g.trajectory.Apply(*g.mover));
  EXPECT_EQ(g.X(), 0);
}

}  // namespace
}  // namespace quarn
