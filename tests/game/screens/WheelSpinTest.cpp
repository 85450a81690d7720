/*
 * Checks the arithmetic of a wheel spin without a running game: Start picks a slot from a random
 * source and fixes the target angle, and TurnAt then gives the angle turned at a given time. The
 * random sources have fixed seeds, so even the test of frequencies repeats the same draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/base/Random.hpp"
#include "game/screens/WheelSpin.hpp"

namespace quarn {
namespace {

TEST(WheelSpin, EverySpinEndsWithTheChosenMarkerAtTheTopAfterFourWholeTurns) {
  eng::Random random(7);
  for (float wheel : {0.0f, 45.0f, 100.0f, 359.0f, -30.0f}) {
    for (int i = 0; i < 50; ++i) {
      WheelSpin spin(200, 8);
      spin.Start(random, wheel);
      EXPECT_EQ(spin.WholeTurns(), 4);
      // Four whole turns are 4 * 360 = 1440 degrees, and the part that brings the marker up adds
      // less than one more turn, so 1800 is excluded.
      EXPECT_GE(spin.Target(), 1440.0f);
      EXPECT_LT(spin.Target(), 1800.0f);
      // Turning clockwise by the target brings the marker to the top.
      const float rest = std::fmod(WheelSpin::MarkerAngle(spin.Slot(), wheel) - spin.TurnAt(8.0f), 360.0f);
      // The remainder may be negative or just short of a full turn, so the distance is taken the
      // short way round: 359.9995 gives min(359.9995, 0.0005) = 0.0005.
      EXPECT_NEAR(std::min(std::fabs(rest), 360.0f - std::fabs(rest)), 0.0f, 1e-3f) << wheel;
    }
  }
}

TEST(WheelSpin, TheTurnEasesOutAndNeverGoesBack) {
  eng::Random random(3);
  WheelSpin spin(200, 8);
  spin.Start(random, 0);
  float previous = 0;
  for (float t = 0; t <= 8.0f; t += 1.0f / 60) {
    const float turn = spin.TurnAt(t);
    EXPECT_GE(turn, previous);
    previous = turn;
  }
  // The factor matches a cubic ease-out: 1 - (1 - 0.5)^3 = 0.875.
  EXPECT_NEAR(spin.TurnAt(4.0f), spin.Target() * 0.875f, 1e-2f);  // seven eighths at half time
  EXPECT_FLOAT_EQ(spin.TurnAt(9.0f), spin.Target());
  EXPECT_TRUE(spin.Done(8.0f));
  EXPECT_FALSE(spin.Done(7.99f));
}

TEST(WheelSpin, TheChickenComesUpAboutHalfTheTimeAndEachPowerUpAboutOneInEight) {
  eng::Random random(11);
  std::map<std::string, int> seen;
  constexpr int spins = 8000;
  for (int i = 0; i < spins; ++i) {
    WheelSpin spin(200, 8);
    spin.Start(random, 0);
    ++seen[std::string(spin.Prize())];
  }
  // With 8000 spins the chicken is expected 4000 times, give or take 320, and each power-up 1000
  // times, give or take 200.
  EXPECT_NEAR(seen["Chicken"], spins / 2, spins / 25);
  for (const char* p : {"Armor", "HardBoots", "FireWeapon", "BombX3"})
    EXPECT_NEAR(seen[p], spins / 8, spins / 40) << p;
}

}  // namespace
}  // namespace quarn
