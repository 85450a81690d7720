#include <gtest/gtest.h>

#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

const std::vector<std::string> kPushAndDig = {
    "#@P.e.X#",  //
    "#=XXXXX#",  //
    "#c.....#",  //
    "#%.....#",  //
    "#......#",  //
    "#XXXXXX#",
};

// Shove the block into the enemy, then dig down through a coin and a cracked floor.
void PushAndDig(MiniSection& s) {
  s.Frames(2);
  s.Play({{"R", 120}, {"D", 150}});
}

TEST(BreakableScenarioTest, SheShovesABlockThroughAnEnemyThenDigsThroughACoinAndACrackedFloor) {
  MiniSection s(kPushAndDig);
  PushAndDig(s);
  EXPECT_EQ(s.Dump(), (std::vector<std::string>{
                          "#....PX#",
                          "#.XXXXX#",
                          "#......#",
                          "#......#",
                          "#@.....#",
                          "#XXXXXX#",
                      }));
  EXPECT_EQ(s.link.brokenNames, (std::vector<std::string>{"e", "=", "c", "%"}));
  EXPECT_EQ(s.digger->Coins, 20);
  EXPECT_EQ(s.link.coinsGrabbed, 1);
  EXPECT_TRUE(s.HeroineWalker().IsGrounded);
}

TEST(BreakableScenarioTest, TreasureAndCoinsBesideHerPathArePaidAsSheGoes) {
  MiniSection s({
      "#.@$#",
      "#.=X#",
      "#..c#",
      "#.=X#",
      "#XXX#",
  });
  s.Frames(2);
  s.Play({{"R", 30},    // the treasure block beside her: 30 coins
          {"D", 60},    // down a row
          {"R", 30},    // the coin beside her
          {"D", 60}});  // and down again
  EXPECT_EQ(s.digger->Coins, 50);
  EXPECT_EQ(s.At(2, 3), s.digger);
  EXPECT_EQ(s.link.brokenNames, (std::vector<std::string>{"$", "=", "c", "="}));
}

TEST(BreakableScenarioTest, BreakingCubesCoinsAndCracksAllocatesNothingInTheFixedStep) {
  {
    MiniSection warm(kPushAndDig);  // the routine frames of every kind, once per process
    PushAndDig(warm);
  }
  MiniSection s(kPushAndDig);
  s.Frames(2);
  s.Play({{"U", 30}});  // this engine's scheduler lists
  s.engine.SetAllocationCheck(true);
  PushAndDig(s);
  EXPECT_EQ(s.engine.FixedStepAllocations(), 0u);
  EXPECT_EQ(s.link.brokenNames.size(), 4u);
}

}  // namespace
}  // namespace quarn
