#include <gtest/gtest.h>

#include <string>

#include "game/mechanics/Walker.hpp"
#include "game/world/TileMap.hpp"
#include "tests/game/screens/FirstSession.hpp"

namespace quarn::test {
namespace {

// How the player gets past the intro.
struct Past {
  const char* name;
  bool skip;
  bool backKey;
};
void PrintTo(const Past& p, std::ostream* os) {
  *os << p.name;
}

class FirstLaunchIntro : public testing::TestWithParam<Past> {
 protected:
  eng::SceneObject* StandIn() {
    TileMap* top = World::Instance().GetSection(0);
    return top ? top->Owner().Child("IntroHeroine") : nullptr;
  }
  FirstSession s;
};

// The first launch plays the top section's intro with the heroine and the dragon away and the frame
// up; watched to its end or skipped, it hands her back on the ground, and her first swipe after it
// is taken and the tutorial's hints follow in order. A restart in the same process plays no intro.
TEST_P(FirstLaunchIntro, PlaysOnceAndTheFirstSwipeAfterItIsTaken) {
  ASSERT_GT(s.WaitReady(), 0);
  ASSERT_TRUE(s.IntroPlaying()) << "a new player's first launch plays the intro";
  Digger* heroine = s.Heroine();
  ASSERT_NE(heroine, nullptr);
  ASSERT_NE(StandIn(), nullptr);
  const Coord start = heroine->Coord;
  s.game.input.Frames(60);
  EXPECT_FALSE(heroine->Owner().ActiveSelf());
  EXPECT_FALSE(Game::Instance().Dragon->ActiveSelf());
  EXPECT_TRUE(StandIn()->ActiveSelf()) << "her stand-in plays the scene";
  EXPECT_TRUE(s.Frame()->Visible());
  s.Swipe("SwipeDown");
  s.game.input.Frames(30);
  EXPECT_EQ(heroine->Coord, start) << "swipes during the intro move nobody";

  const int before = int(s.game.engine.FrameCount());
  if (GetParam().skip) {
    ASSERT_TRUE(s.SkipIntro(GetParam().backKey));
    EXPECT_FALSE(StandIn()->ActiveSelf()) << "a skip ends the scene at once";
  }
  ASSERT_GT(s.game.RunUntil([&] { return !s.IntroPlaying(); }, 900), 0);
  const int took = int(s.game.engine.FrameCount()) - before;
  if (GetParam().skip)
    EXPECT_LT(took, 5 * 60 + 30) << "after a skip only the camera's glide is left";
  else
    EXPECT_GT(took, 4 * 60) << "watched, the scene runs its whole length";
  EXPECT_TRUE(heroine->Owner().ActiveSelf());
  EXPECT_TRUE(Game::Instance().Dragon->ActiveSelf());
  EXPECT_FALSE(StandIn()->ActiveSelf());
  EXPECT_TRUE(heroine->GetWalker()->IsGrounded);
  s.game.input.Frames(20);
  EXPECT_FALSE(s.Frame()->Visible()) << "the frame is gone";
  EXPECT_EQ(heroine->Coord, start);

  s.Swipe("SwipeDown");
  EXPECT_GT(s.game.RunUntil([&] { return heroine->Coord != start; }, 120), 0)
      << "the first swipe after the intro digs";
  EXPECT_TRUE(Game::Instance().Started);
  const std::vector<std::string> hints = s.PlayTutorial(3000, 4);
  EXPECT_EQ(hints, (std::vector<std::string>{"SwipeLeft", "SwipeUp", "SwipeDown", "SwipeRight"}));

  // R gives up the run; the new one starts without the intro.
  s.Press(eng::Key::R);
  ASSERT_GT(s.game.RunUntil([] { return !Game::Instance().Ready(); }, 60), 0);
  ASSERT_GT(s.WaitReady(), 0);
  EXPECT_EQ(s.game.RunUntil([&] { return s.IntroPlaying() || s.Frame()->Visible(); }, 240), -1);
  EXPECT_TRUE(s.Heroine()->Owner().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(FirstSession, FirstLaunchIntro,
                         testing::Values(Past{"Watched", false, false}, Past{"SkipTappedTwice", true, false},
                                         Past{"SkipByBackKey", true, true}),
                         [](const testing::TestParamInfo<Past>& i) { return std::string(i.param.name); });

TEST(FirstSessionTest, APlayerPastTheTutorialNeverSeesTheIntro) {
  FirstSession s(1, [](SaveGame& save) { save.SetTutorialComplete(true); });
  ASSERT_GT(s.WaitReady(), 0);
  EXPECT_EQ(s.game.RunUntil([&] { return s.IntroPlaying() || s.Frame()->Visible(); }, 300), -1);
  EXPECT_TRUE(s.Heroine()->Owner().ActiveSelf());
}

}  // namespace
}  // namespace quarn::test
