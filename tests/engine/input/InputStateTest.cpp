/*
 * Checks how InputState turns raw events into a per-frame snapshot. A frame is BeginFrame followed
 * by Apply: BeginFrame clears the one-frame flags and the host events, and Apply records what has
 * changed. Held buttons and live touches carry over, so the expected values depend on the frames
 * before. Touches, mouse, keys, screen size and host events are covered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputState.hpp"

namespace eng {
namespace {

using E = InputEventType;

// One row of the touch table. The rows share one InputState, so finger 2, put down in the third
// row, still appears as Stationary in the fourth.
struct Frame {
  std::vector<InputEvent> events;
  std::vector<TouchPhase> phases;  // expected touches, in order
};

TEST(InputStateTest, TouchPhasesAcrossFrames) {
  const std::vector<Frame> frames = {
      {{InputEvent::TouchAt(E::TouchDown, 1, {10, 10})}, {TouchPhase::Began}},
      {{}, {TouchPhase::Stationary}},
      {{InputEvent::TouchAt(E::TouchMove, 1, {20, 10}), InputEvent::TouchAt(E::TouchDown, 2, {5, 5})},
       {TouchPhase::Moved, TouchPhase::Began}},
      // A tap inside one frame is began now and ended next frame.
      {{InputEvent::TouchAt(E::TouchUp, 1, {25, 10}), InputEvent::TouchAt(E::TouchDown, 3, {1, 1}),
        InputEvent::TouchAt(E::TouchUp, 3, {2, 2})},
       {TouchPhase::Ended, TouchPhase::Stationary, TouchPhase::Began}},
      {{InputEvent::TouchAt(E::TouchCancel, 2, {5, 5})}, {TouchPhase::Cancelled, TouchPhase::Ended}},
      {{InputEvent::TouchAt(E::TouchMove, 9, {0, 0})}, {}},  // unknown fingers are ignored
  };
  InputState state(1080, 1920, 420);
  for (size_t f = 0; f < frames.size(); ++f) {
    state.BeginFrame();
    state.Apply(frames[f].events);
    const auto& touches = state.Snapshot().Touches();
    // Stops on a wrong count before the loop below could index past the expected phases.
    ASSERT_EQ(touches.size(), frames[f].phases.size()) << "frame " << f;
    for (size_t i = 0; i < touches.size(); ++i)
      EXPECT_EQ(touches[i].phase, frames[f].phases[i]) << "frame " << f;
  }
}

TEST(InputStateTest, MovedTouchCarriesPositionAndDelta) {
  InputState state(100, 100, 96);
  state.BeginFrame();
  state.Apply(
      {InputEvent::TouchAt(E::TouchDown, 4, {10, 10}), InputEvent::TouchAt(E::TouchMove, 4, {12, 10})});
  EXPECT_EQ(state.Snapshot().Touches()[0].position, (Vec2{12, 10}));
  state.BeginFrame();
  state.Apply(
      {InputEvent::TouchAt(E::TouchMove, 4, {15, 11}), InputEvent::TouchAt(E::TouchMove, 4, {20, 14})});
  const Touch t = state.Snapshot().Touches()[0];
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, (Vec2{20, 14}));
  // The delta runs from the last position of the previous frame to the last of this one: (20, 14)
  // - (12, 10) = (8, 4). The step through (15, 11) is absorbed.
  EXPECT_EQ(t.deltaPosition, (Vec2{8, 4}));
}

TEST(InputStateTest, MouseStaysOutOfTouchesAndFlagsLastOneFrame) {
  InputState state(100, 100, 96);
  state.BeginFrame();
  state.Apply({InputEvent::Mouse(E::MouseDown, 0, {30, 40}), InputEvent::KeyEvent(E::KeyDown, Key::Space),
               InputEvent::KeyEvent(E::KeyDown, Key::Space)});  // key repeat
  // Snapshot() is called once and read again after later frames, so the reference must follow the
  // state as it changes.
  const Input& in = state.Snapshot();
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_TRUE(in.MouseButtonDown(0));
  EXPECT_TRUE(in.MouseButton(0));
  EXPECT_EQ(in.MousePosition(), (Vec2{30, 40}));
  EXPECT_TRUE(in.GetKeyDown(Key::Space));

  state.BeginFrame();
  state.Apply({InputEvent::Mouse(E::MouseUp, 0, {31, 40}), InputEvent::KeyEvent(E::KeyUp, Key::Space)});
  EXPECT_FALSE(in.MouseButtonDown(0));
  EXPECT_TRUE(in.MouseButtonUp(0));
  EXPECT_FALSE(in.MouseButton(0));
  EXPECT_FALSE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  EXPECT_EQ(in.TouchCount(), 0);

  // Without new events, BeginFrame alone has to clear the up flags.
  state.BeginFrame();
  EXPECT_FALSE(in.GetKeyUp(Key::Space));
  EXPECT_FALSE(in.MouseButtonUp(0));
}

TEST(InputStateTest, ScreenAndHostEventsAndDpiFallback) {
  InputState state(540, 960, 0);  // no dpi reported: the desktop default
  EXPECT_EQ(state.Snapshot().Dpi(), 96.0f);
  state.BeginFrame();
  // A resize that again reports no dpi keeps the 96 default. It also stays in HostEvents(), which
  // is why three events are expected and AppResume sits at index 2.
  state.Apply(
      {InputEvent::Host(E::AppPause), InputEvent::Screen(960, 540, 0), InputEvent::Host(E::AppResume)});
  EXPECT_EQ(state.Snapshot().ScreenWidth(), 960);
  EXPECT_EQ(state.Snapshot().ScreenHeight(), 540);
  EXPECT_EQ(state.Snapshot().Dpi(), 96.0f);
  ASSERT_EQ(state.HostEvents().size(), 3u);
  EXPECT_EQ(state.HostEvents()[0].type, E::AppPause);
  EXPECT_EQ(state.HostEvents()[2].type, E::AppResume);
  state.BeginFrame();
  EXPECT_TRUE(state.HostEvents().empty());
}

}  // namespace
}  // namespace eng
