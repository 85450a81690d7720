/*
 * Checks when and where scripted input reaches a headless engine. Each test queues events on the
 * host's script, runs frames at the default 1/60 s and compares the frame numbers, positions or
 * screen size with values worked out from time and dpi.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/Touch.hpp"
#include "engine/loop/Time.hpp"

namespace eng {
namespace {

// Notes the host events it gets, with the frame they arrived in.
class HostEventLog : public ComponentOf<HostEventLog> {
 public:
  std::vector<std::string> seen;
  void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnAppFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
  static void Describe(TypeBuilder<HostEventLog>& t) { t.Name("HostEventLog").Base<Component>(); }

 private:
  void Note(const char* what) {
    // The count is still that of the last finished frame during these callbacks; adding one gives
    // the number of the frame being run, as in "pause@61" for an event due at 1.0 s.
    seen.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount() + 1));
  }
};

class ScriptedInputTest : public testing::Test {
 protected:
  // Must be declared before the host, which is built from it, and the host before the script
  // reference.
  Engine engine;  // the headless default: 1080 x 1920 at 420 dpi, 1/60 s per frame
  HeadlessHost host{engine};
  ScriptedInput& script = host.Script();
};

TEST_F(ScriptedInputTest, EventsArriveInTheFrameTheyAreDue) {
  script.At(0.5).Tap({100, 200});
  script.At(1.0).Press(ControllerAction::Submit);
  std::vector<uint64_t> began, ended, submitted;
  for (int f = 0; f < 70; ++f) {
    engine.RunFrame();
    for (const Touch& t : engine.GetInput().Touches()) {
      if (t.phase == TouchPhase::Began) began.push_back(engine.FrameCount());
      if (t.phase == TouchPhase::Ended) ended.push_back(engine.FrameCount());
      EXPECT_EQ(t.position, Vec2(100, 200));
    }
    if (engine.Controllers().GetButtonDown(int(ControllerAction::Submit)))
      submitted.push_back(engine.FrameCount());
  }
  // Frame 31 is the first to start at 0.5 s.
  EXPECT_EQ(began, std::vector<uint64_t>{31});
  // A tap lifts one frame after it lands, at the same position.
  EXPECT_EQ(ended, std::vector<uint64_t>{32});
  EXPECT_EQ(submitted, std::vector<uint64_t>{61});
  EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputTest, SwipeTravelsItsLengthAtTheEngineDpi) {
  const Vec2 from{300, 900};
  script.Swipe(SwipeDirection::Up, 2.0f, 0.25, from, 3);
  script.Swipe(SwipeDirection::Left, 1.0f, 0.1);  // from the centre, after the first one
  std::vector<Vec2> ends;
  int framesHeld = 0;
  // The swipes take 0.25 s and 0.1 s in turn, about 21 frames, so 40 let both finish.
  for (int f = 0; f < 40; ++f) {
    engine.RunFrame();
    for (const Touch& t : engine.GetInput().Touches()) {
      if (t.fingerId == 3 && t.phase != TouchPhase::Ended) ++framesHeld;
      if (t.phase == TouchPhase::Ended) ends.push_back(t.position);
    }
  }
  // About 165.35 pixels per centimetre: the first swipe ends at y = 900 + 330.7, the second at x =
  // 540 - 165.35.
  const float perCm = 420.0f / 2.54f;
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[0].x, from.x, 1e-3f);
  EXPECT_NEAR(ends[0].y, from.y + 2 * perCm, 1e-3f);
  EXPECT_NEAR(ends[1].x, 540 - perCm, 1e-3f);
  EXPECT_NEAR(ends[1].y, 960, 1e-3f);
  EXPECT_EQ(framesHeld, 15);  // down, then 14 moves, lifted with the 15th
}

TEST_F(ScriptedInputTest, HostEventsReachComponentsAndTheScreen) {
  HostEventLog& log = engine.CreateObject("log").Add<HostEventLog>();
  script.At(1.0).Background(2.0).Rotate();
  engine.RunFrames(200);
  // Two seconds in the background are 120 frames, hence 61 and 181; focus goes before the pause
  // and returns after the resume.
  EXPECT_EQ(log.seen, (std::vector<std::string>{"blur@61", "pause@61", "resume@181", "focus@181"}));
  EXPECT_EQ(engine.ScreenWidth(), 1920);
  EXPECT_EQ(engine.ScreenHeight(), 1080);
  EXPECT_EQ(engine.GetInput().ScreenWidth(), 1920);
}

}  // namespace
}  // namespace eng
