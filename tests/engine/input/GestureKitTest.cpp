/*
 * Checks that GestureKit turns touches, or an emulated touch from the mouse, into recognizer
 * callbacks. Frame begins an input frame, applies the events and passes the snapshot to the kit;
 * the order matters because the kit reads what Apply has just written. CentimetreStroke notes the
 * calls it receives and moves through its states, and it is back at Possible once the tracked
 * finger has lifted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/GestureKit.hpp"
#include "engine/input/InputState.hpp"

namespace eng {
namespace {

using E = InputEventType;

// Recognizes a stroke once it has travelled a centimetre.
class CentimetreStroke : public GestureRecognizer {
 public:
  // One entry per TouchesBegan call, holding how many touches were tracked then, so a second
  // finger joining would show here.
  std::vector<int> beganCounts;
  int endedCalls = 0;

 protected:
  void TouchesBegan(const std::vector<Touch>& touches) override {
    beganCounts.push_back(TrackedTouchCount());
    start_ = touches[0].position;
    SetState(RecognizerState::Began);
  }
  // The distance is measured in a straight line from the start, not along the path. At 100 pixels
  // per cm a move from (0, 0) to (150, 0) recognizes, while a release at (50, 0) without such a
  // move fails in TouchesEnded.
  void TouchesMoved(const std::vector<Touch>& touches) override {
    if (Vec2::Distance(touches[0].position, start_) >= PixelsPerCm()) SetState(RecognizerState::Recognized);
  }
  void TouchesEnded(const std::vector<Touch>&) override {
    ++endedCalls;
    SetState(RecognizerState::FailedOrEnded);
  }

 private:
  Vec2 start_;
};

class GestureKitTest : public testing::Test {
 protected:
  void Frame(std::vector<InputEvent> events) {
    state.BeginFrame();
    state.Apply(events);
    kit.Update(state.Snapshot());
  }

  InputState state{1080, 1920, 254};  // 100 pixels per cm
  GestureKit kit;
  CentimetreStroke stroke;
  int recognized = 0;

  void SetUp() override {
    kit.AddRecognizer(stroke);
    stroke.AddRecognizedListener([&](GestureRecognizer&) { ++recognized; });
  }
};

TEST_F(GestureKitTest, OneStrokeGivesOneRecognitionAndTheEndResets) {
  Frame({InputEvent::TouchAt(E::TouchDown, 1, {0, 0})});
  EXPECT_FLOAT_EQ(stroke.PixelsPerCm(), 100.0f);  // from the screen's dpi
  EXPECT_EQ(stroke.State(), RecognizerState::Began);
  Frame({InputEvent::TouchAt(E::TouchMove, 1, {150, 0})});
  EXPECT_EQ(recognized, 1);
  EXPECT_EQ(stroke.State(), RecognizerState::FailedOrEnded);  // holds until the finger lifts
  Frame({InputEvent::TouchAt(E::TouchMove, 1, {400, 0})});
  Frame({InputEvent::TouchAt(E::TouchUp, 1, {500, 0})});
  EXPECT_EQ(recognized, 1);
  EXPECT_EQ(stroke.endedCalls, 0);  // the finished stroke's end is not passed on
  EXPECT_EQ(stroke.State(), RecognizerState::Possible);
  EXPECT_EQ(stroke.TrackedTouchCount(), 0);

  // The reset allows a second recognition: 120 pixels again pass the 100-pixel mark.
  Frame({InputEvent::TouchAt(E::TouchDown, 1, {0, 0})});
  Frame({InputEvent::TouchAt(E::TouchMove, 1, {0, 120})});
  EXPECT_EQ(recognized, 2);
}

TEST_F(GestureKitTest, ShortStrokeFailsAndSecondFingerIsIgnoredMidStroke) {
  Frame({InputEvent::TouchAt(E::TouchDown, 1, {0, 0})});
  // Finger 2 travels 300 pixels, enough to recognize if it were tracked.
  Frame({InputEvent::TouchAt(E::TouchDown, 2, {300, 300}), InputEvent::TouchAt(E::TouchMove, 2, {600, 300})});
  EXPECT_EQ(stroke.TrackedTouchCount(), 1);
  Frame({InputEvent::TouchAt(E::TouchUp, 1, {50, 0})});
  EXPECT_EQ(recognized, 0);
  EXPECT_EQ(stroke.endedCalls, 1);
  EXPECT_EQ(stroke.State(), RecognizerState::Possible);
  EXPECT_EQ(stroke.beganCounts, (std::vector<int>{1}));
}

TEST_F(GestureKitTest, MouseIsTouchZeroUntilTheFirstRealTouch) {
  Frame({InputEvent::Mouse(E::MouseDown, 0, {0, 0})});
  EXPECT_EQ(state.Snapshot().TouchCount(), 0);  // never in Input's touches
  ASSERT_EQ(kit.FeedTouches().size(), 1u);
  EXPECT_EQ(kit.FeedTouches()[0].fingerId, GestureKit::MouseFinger);
  Frame({InputEvent::Mouse(E::MouseMove, 0, {200, 0})});
  EXPECT_EQ(recognized, 1);
  Frame({InputEvent::Mouse(E::MouseUp, 0, {200, 0})});
  EXPECT_EQ(stroke.State(), RecognizerState::Possible);

  // A real touch turns mouse emulation off, and it stays off after the finger lifts: the 500-pixel
  // drag below feeds no touches.
  Frame({InputEvent::TouchAt(E::TouchDown, 3, {0, 0})});
  Frame({InputEvent::TouchAt(E::TouchUp, 3, {0, 0})});
  EXPECT_FALSE(kit.MouseEmulated());
  Frame({InputEvent::Mouse(E::MouseDown, 0, {0, 0})});
  Frame({InputEvent::Mouse(E::MouseMove, 0, {500, 0})});
  EXPECT_TRUE(kit.FeedTouches().empty());
  EXPECT_EQ(recognized, 1);
}

TEST_F(GestureKitTest, ClickInsideOneFrameIsAStrokeOverTwoFrames) {
  Frame({InputEvent::Mouse(E::MouseDown, 0, {0, 0}), InputEvent::Mouse(E::MouseUp, 0, {0, 0})});
  EXPECT_EQ(stroke.State(), RecognizerState::Began);
  // The release is held over from the first frame, so this frame without events delivers Ended.
  // Reported at once, it would leave no frame in which the touch is seen as Began.
  Frame({});
  ASSERT_EQ(kit.FeedTouches().size(), 1u);
  EXPECT_EQ(kit.FeedTouches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(stroke.endedCalls, 1);
  EXPECT_EQ(stroke.State(), RecognizerState::Possible);
}

}  // namespace
}  // namespace eng
