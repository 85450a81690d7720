/*
 * Builds a time-sorted queue of input events through chained calls and hands out the due ones at
 * each Poll. The event-writing calls end in Add, which stamps the event with cursor_; the gestures
 * also move the cursor, so whatever is chained after them starts where they end. next_ divides
 * events_ into a delivered front and a pending tail: Add inserts into the tail and Poll moves the
 * boundary forward. The screen size and dpi change as soon as ScreenSize is called, not when its
 * event is delivered, so they shape the gestures written after it.
 */
#include "engine/backend/headless/ScriptedInput.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Script times are sums of frame lengths; the engine's clock sums the same values in another order.
constexpr double DueSlack = 1e-9;

// Unit steps in pixels whose origin is at the bottom-left, so Up is positive y.
Vec2 DirectionOf(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::Left:
      return {-1, 0};
    case SwipeDirection::Right:
      return {1, 0};
    case SwipeDirection::Up:
      return {0, 1};
    case SwipeDirection::Down:
      return {0, -1};
  }
  return {};
}

Key KeyFor(ControllerAction action) {
  switch (action) {
    case ControllerAction::Left:
      return Key::Left;
    case ControllerAction::Right:
      return Key::Right;
    case ControllerAction::Up:
      return Key::Up;
    case ControllerAction::Down:
      return Key::Down;
    case ControllerAction::Back:
      return Key::Escape;
    case ControllerAction::Submit:
      return Key::Enter;
  }
  return Key::Enter;
}
}  // namespace

ScriptedInput::ScriptedInput(int screenWidth, int screenHeight, float dpi)
    : width_(screenWidth), height_(screenHeight), dpi_(dpi) {}

// The cursor may go back as well as forward, since Add sorts each event into place; times before
// start-up become 0.
ScriptedInput& ScriptedInput::At(double seconds) {
  cursor_ = std::max(0.0, seconds);
  return *this;
}

ScriptedInput& ScriptedInput::Wait(double seconds) {
  return At(cursor_ + seconds);
}

// The binary search needs the pending tail to be sorted by time, and inserting at its result keeps
// it so. With 0.1, 0.2, 0.3 pending and the cursor at 0.2, the new event lands just before 0.3.
ScriptedInput& ScriptedInput::Add(const InputEvent& event) {
  // Stable: an event goes after everything due at the same time, and never before what was delivered.
  auto it = std::upper_bound(events_.begin() + std::ptrdiff_t(next_), events_.end(), cursor_,
                             [](double t, const Timed& e) { return t < e.time; });
  events_.insert(it, Timed{cursor_, event});
  return *this;
}

ScriptedInput& ScriptedInput::TouchDown(int finger, Vec2 pixel) {
  return Add(InputEvent::TouchAt(InputEventType::TouchDown, finger, pixel));
}
ScriptedInput& ScriptedInput::TouchMove(int finger, Vec2 pixel) {
  return Add(InputEvent::TouchAt(InputEventType::TouchMove, finger, pixel));
}
ScriptedInput& ScriptedInput::TouchUp(int finger, Vec2 pixel) {
  return Add(InputEvent::TouchAt(InputEventType::TouchUp, finger, pixel));
}
ScriptedInput& ScriptedInput::MouseDown(int button, Vec2 pixel) {
  return Add(InputEvent::Mouse(InputEventType::MouseDown, button, pixel));
}
ScriptedInput& ScriptedInput::MouseUp(int button, Vec2 pixel) {
  return Add(InputEvent::Mouse(InputEventType::MouseUp, button, pixel));
}
ScriptedInput& ScriptedInput::MouseMove(Vec2 pixel) {
  return Add(InputEvent::Mouse(InputEventType::MouseMove, 0, pixel));
}
ScriptedInput& ScriptedInput::KeyDown(Key key) {
  return Add(InputEvent::KeyEvent(InputEventType::KeyDown, key));
}
ScriptedInput& ScriptedInput::KeyUp(Key key) {
  return Add(InputEvent::KeyEvent(InputEventType::KeyUp, key));
}
ScriptedInput& ScriptedInput::PadDown(int controller, PadButton button) {
  return Add(InputEvent::Pad(InputEventType::PadButtonDown, controller, button));
}
ScriptedInput& ScriptedInput::PadUp(int controller, PadButton button) {
  return Add(InputEvent::Pad(InputEventType::PadButtonUp, controller, button));
}

ScriptedInput& ScriptedInput::JoystickButton(int controller, int button, bool down) {
  InputEvent e;
  e.type = down ? InputEventType::JoystickButtonDown : InputEventType::JoystickButtonUp;
  e.id = controller;
  e.button = button;
  return Add(e);
}

ScriptedInput& ScriptedInput::Connect(int controller, std::string name, std::string kind) {
  return Add(InputEvent::Controller(InputEventType::ControllerConnected, controller, std::move(name),
                                    std::move(kind)));
}

ScriptedInput& ScriptedInput::Disconnect(int controller) {
  return Add(InputEvent::Controller(InputEventType::ControllerDisconnected, controller, "", ""));
}

ScriptedInput& ScriptedInput::Host(InputEventType type) {
  return Add(InputEvent::Host(type));
}
ScriptedInput& ScriptedInput::Pause() {
  return Host(InputEventType::AppPause);
}
ScriptedInput& ScriptedInput::Resume() {
  return Host(InputEventType::AppResume);
}
ScriptedInput& ScriptedInput::FocusLost() {
  return Host(InputEventType::FocusLost);
}
ScriptedInput& ScriptedInput::FocusGained() {
  return Host(InputEventType::FocusGained);
}

// A dpi of 0 or less leaves dpi_ alone, and the event then carries the current value.
ScriptedInput& ScriptedInput::ScreenSize(int width, int height, float dpi) {
  width_ = width;
  height_ = height;
  if (dpi > 0) dpi_ = dpi;
  return Add(InputEvent::Screen(width, height, dpi_));
}

ScriptedInput& ScriptedInput::Swipe(SwipeDirection direction, float cm, double seconds) {
  return Swipe(direction, cm, seconds, ScreenCentre());
}

ScriptedInput& ScriptedInput::Swipe(SwipeDirection direction, float cm, double seconds, Vec2 from,
                                    int finger) {
  // Centimetres to pixels by way of inches: 2.54 cm at 96 dpi is 96 pixels.
  const Vec2 travel = DirectionOf(direction) * (cm * dpi_ / 2.54f);
  // Whole frames, at least one, so a swipe of 0 seconds still moves and lifts. 0.1 s gives 6
  // steps; 0.04 s rounds to 2 steps, 0.02 s apart.
  const int steps = std::max(1, int(std::lround(seconds / FrameSeconds)));
  const double start = cursor_;
  TouchDown(finger, from);
  for (int i = 1; i <= steps; ++i) {
    // Each time is worked out from start rather than from the previous step, so rounding errors do
    // not add up along the swipe.
    At(start + seconds * i / steps);
    const Vec2 at = from + travel * (float(i) / float(steps));
    // The last step moves to the end point before lifting there; both share one time, and Add
    // keeps them in this order.
    if (i < steps)
      TouchMove(finger, at);
    else
      TouchMove(finger, at).TouchUp(finger, at);
  }
  return *this;
}

// The gap of one frame puts down and up in separate polls at 60 frames a second; a longer frame
// can deliver both in one Poll, still in order.
ScriptedInput& ScriptedInput::Tap(Vec2 pixel, int finger) {
  TouchDown(finger, pixel);
  return Wait(FrameSeconds).TouchUp(finger, pixel);
}

ScriptedInput& ScriptedInput::Press(ControllerAction action) {
  const Key key = KeyFor(action);
  KeyDown(key);
  return Wait(FrameSeconds).KeyUp(key);
}

ScriptedInput& ScriptedInput::Background(double seconds) {
  FocusLost().Pause();
  return Wait(seconds).Resume().FocusGained();
}

// The arguments are copied before ScreenSize writes to width_, so the swap needs no temporary.
ScriptedInput& ScriptedInput::Rotate() {
  return ScreenSize(height_, width_);
}

void ScriptedInput::Poll(double now, std::vector<InputEvent>& out) {
  // The slack catches sums that differ in their last digits: an event at 0.1 is still delivered
  // when now is 0.0999999995, instead of slipping to the next frame.
  while (next_ < events_.size() && events_[next_].time <= now + DueSlack)
    out.push_back(events_[next_++].event);
  // Delivered events are dropped once they make up most of the queue, so a long bot session (which
  // keeps adding swipes) holds only what is still to come.
  if (next_ >= 256 && next_ * 2 >= events_.size()) {
    // At most as many events are shifted as are dropped, which keeps the cost per event small:
    // with 256 of 500 delivered, 244 move down. next_ must restart at 0 because the indices have
    // shifted.
    events_.erase(events_.begin(), events_.begin() + std::ptrdiff_t(next_));
    next_ = 0;
  }
}

}  // namespace eng
