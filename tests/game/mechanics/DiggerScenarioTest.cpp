#include <gtest/gtest.h>

#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

TEST(DiggerScenarioTest, DigsDownThroughFloorsAndSideStepsAroundSolidBlocks) {
  MiniSection s({
      "#..@..#",
      "#XX=XX#",
      "#.....#",
      "#.=X..#",
      "#.=XX.#",
      "#XXXXX#",
  });
  s.Play({{"D", 40},    // break the floor, fall to the row below
          {"D", 40},    // solid block under her: a clang, nothing breaks
          {"L", 40},    // one column left
          {"D", 40},    // through the first breakable
          {"D", 40}});  // and the second
  EXPECT_EQ(s.Dump(), (std::vector<std::string>{
                          "#.....#",
                          "#XX.XX#",
                          "#.....#",
                          "#..X..#",
                          "#.@XX.#",
                          "#XXXXX#",
                      }));
  EXPECT_EQ(s.digger->Animation()->TriggerCount("wallHitDown"), 1);
  EXPECT_TRUE(s.HeroineWalker().IsGrounded);
}

TEST(DiggerScenarioTest, HitsABlockBesideHerThenWalksIntoItsCell) {
  MiniSection s({
      "#.@=X#",
      "#XXXX#",
  });
  s.Play({{"R", 30}, {"R", 40}, {"R", 40}});
  EXPECT_EQ(s.Dump(), (std::vector<std::string>{"#..@X#", "#XXXX#"}));
  EXPECT_EQ(s.digger->Animation()->TriggerCount("hitRight"), 1);
  EXPECT_EQ(s.digger->Animation()->TriggerCount("wallHitRight"), 1);
}

TEST(DiggerScenarioTest, MoversAndBlowsAllocateNothingInTheFixedStep) {
  MiniSection s({
      "#..@...w#",
      "#XX=XXXX#",
      "#.e....X#",
      "#.=X.=.X#",
      "#.=XX..X#",
      "#XXXXXXX#",
  });
  s.Frames(5);
  s.Play({{"U", 30}});  // warm-up: the first routine waiting on a fixed step grows the scheduler's list
  s.At(2, 4)->OnHit({0, -1, 0}, nullptr, nullptr);  // and the first break warms the routine frames
  s.Frames(5);
  s.engine.SetAllocationCheck(true);
  s.Play({{"D", 40}, {"R", 40}, {"R", 40}, {"D", 40}, {"L", 20}, {"U", 30}});
  EXPECT_EQ(s.engine.FixedStepAllocations(), 0u);
}

}  // namespace
}  // namespace quarn
