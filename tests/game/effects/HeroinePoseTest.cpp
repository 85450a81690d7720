/*
 * Pins the heroine's pose by solving it at chosen moments and checking the resulting pieces, with
 * no engine or scene involved. The first test samples the hammer's angle curve on its own; the
 * others fill an Input, call Solve and read pieces out of the result by index. They reuse one
 * Input between calls, so a field set earlier stays in force until it is changed.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "game/effects/HeroinePose.hpp"

namespace quarn {
namespace {

using Blow = HeroinePose::Blow;

TEST(HeroinePose, TheHammerWindsUpThenStrikesWithinTheBlowAndComesBack) {
  const float delay = 0.2f, rest = HeroinePose::HammerAngle(Blow::None, 0, delay);
  struct Case {
    Blow blow;
    float strike;  // where the hammer is when the blow's time is up
  } cases[] = {{Blow::Side, -100}, {Blow::Down, -165}, {Blow::Up, 5}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(HeroinePose::HammerAngle(c.blow, 0, delay), rest);
    // This is 0.07 into a delay of 0.2, when the hammer must be on the far side of rest from its
    // strike angle.
    const float windUp = HeroinePose::HammerAngle(c.blow, 0.35f * delay, delay);
    // Anticipation: first away from where the blow goes.
    if (c.strike < rest) {
      EXPECT_GT(windUp, rest);
    } else {
      EXPECT_LT(windUp, rest);
    }
    // At 0.1999 the hammer must already be within one degree of the strike, so the curve cannot
    // jump there at the last instant.
    EXPECT_NEAR(HeroinePose::HammerAngle(c.blow, delay - 1e-4f, delay), c.strike, 1.0f);
    EXPECT_NEAR(HeroinePose::HammerAngle(c.blow, delay, delay), c.strike, 1e-3f);
    EXPECT_FLOAT_EQ(HeroinePose::HammerAngle(c.blow, delay + 1, delay), rest);
  }
  // A quicker heroine (smaller delay) lands the same blow sooner.
  EXPECT_NEAR(HeroinePose::HammerAngle(Blow::Side, 0.15f, 0.15f), -100, 1e-3f);
  // At 0.15 a delay of 0.2 is three quarters through, so the hammer is still short of the angle
  // that the shorter delay has just reached.
  EXPECT_GT(HeroinePose::HammerAngle(Blow::Side, 0.15f, 0.2f), -100);
}

TEST(HeroinePose, FacingLeftMirrorsEveryPiece) {
  HeroinePose::Input in;
  in.time = 1.3f;
  in.moving = true;
  in.blow = Blow::Side;
  in.blowTime = 0.12f;
  const auto right = HeroinePose::Solve(in);
  in.facingLeft = true;
  const auto left = HeroinePose::Solve(in);
  for (int i = 0; i < HeroinePose::Count; ++i) {
    // Mirroring negates x and rotation but keeps y: a piece at (0.3, 0.5) turned by 20 becomes
    // (-0.3, 0.5) turned by -20.
    EXPECT_FLOAT_EQ(left[size_t(i)].offset.x, -right[size_t(i)].offset.x) << i;
    EXPECT_FLOAT_EQ(left[size_t(i)].offset.y, right[size_t(i)].offset.y) << i;
    EXPECT_FLOAT_EQ(left[size_t(i)].rotation, -right[size_t(i)].rotation) << i;
  }
  in.facingLeft = false;
  in.blowTime = 0.2f;                                                     // the moment of the strike
  EXPECT_GT(HeroinePose::Solve(in)[HeroinePose::Hammer].offset.x, 0.1f);  // forward, to her right
}

TEST(HeroinePose, WalkingSwingsTheLegsFallingRaisesTheArmsAndTheCanopyOpensOnlyWhenAsked) {
  HeroinePose::Input in;
  in.time = 0.1f;
  const auto idle = HeroinePose::Solve(in);
  EXPECT_FLOAT_EQ(idle[HeroinePose::BackLeg].rotation, 0);
  EXPECT_FALSE(idle[HeroinePose::Parachute].visible);
  in.moving = true;
  in.speed = 5;
  // The absolute value accepts a swing to either side; what counts is that the leg leaves the zero
  // it has when idle.
  EXPECT_GT(std::abs(HeroinePose::Solve(in)[HeroinePose::FrontLeg].rotation), 5);
  in.moving = false;
  in.falling = true;
  in.parachute = 1;
  const auto falling = HeroinePose::Solve(in);
  EXPECT_GT(falling[HeroinePose::BackArm].rotation, 120);
  EXPECT_GT(falling[HeroinePose::FrontArm].rotation, 120);
  EXPECT_TRUE(falling[HeroinePose::Parachute].visible);
  // The head always sits above the dress, the dress above the legs.
  for (const auto& pose : {idle, falling}) {
    EXPECT_GT(pose[HeroinePose::Head].offset.y, pose[HeroinePose::Dress].offset.y);
    EXPECT_GT(pose[HeroinePose::Dress].offset.y, pose[HeroinePose::FrontLeg].offset.y);
  }
}

TEST(HeroinePose, ABlowOnUnbreakableThrowsHerBackAndHammerFallLightsTheBoots) {
  HeroinePose::Input in;
  in.blow = Blow::Side;
  in.blowTime = in.hitDelay;  // the moment of impact
  const float clean = HeroinePose::Solve(in)[HeroinePose::Head].offset.x;
  in.wallHit = true;
  EXPECT_LT(HeroinePose::Solve(in)[HeroinePose::Head].offset.x, clean - 0.04f);  // away from the wall
  // wallHit stays set, so the head must return to its unrecoiled place once the blow is over, even
  // though the flag remains.
  in.blowTime = in.hitDelay + 1;
  in.blow = Blow::None;
  EXPECT_FLOAT_EQ(HeroinePose::Solve(in)[HeroinePose::Head].offset.x, clean);
  EXPECT_FALSE(HeroinePose::Solve(in)[HeroinePose::Boots].visible);
  in.hammerfall = true;
  EXPECT_TRUE(HeroinePose::Solve(in)[HeroinePose::Boots].visible);
}

}  // namespace
}  // namespace quarn
