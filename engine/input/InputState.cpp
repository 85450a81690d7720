/*
 * Applies raw events to the Input object that game code reads. BeginFrame comes first in a frame:
 * it drops finished touches, moves the others on to their next phase and clears the edge flags and
 * host events, after which Apply adds the new events. Four vectors run in parallel, with one entry
 * per touch: the touches, their end-next-frame flags, their pending end phases and their positions
 * at the start of the frame. Code that adds or drops a touch must change all four.
 */
#include "engine/input/InputState.hpp"

#include <algorithm>

namespace eng {

namespace {
constexpr size_t ReservedTouches = 10;

bool Ending(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Cancelled;
}
}  // namespace

InputState::InputState(int screenWidth, int screenHeight, float dpi) {
  // Clamped so that the size and dpi are never zero for code that divides by them: 0 by 0 becomes
  // 1 by 1.
  input_.screenWidth_ = std::max(1, screenWidth);
  input_.screenHeight_ = std::max(1, screenHeight);
  input_.dpi_ = dpi > 0 ? dpi : 96.0f;
  input_.touches_.reserve(ReservedTouches);
  input_.touchEndsNextFrame_.reserve(ReservedTouches);
  framePositions_.reserve(ReservedTouches);
  pendingEnds_.reserve(ReservedTouches);
  hostEvents_.reserve(8);
}

void InputState::BeginFrame() {
  auto& touches = input_.touches_;
  // Survivors are packed to the front in place. kept never passes i, so no entry is overwritten
  // before it has been read, and the order of the touches stays.
  size_t kept = 0;
  for (size_t i = 0; i < touches.size(); ++i) {
    if (Ending(touches[i].phase)) continue;
    Touch t = touches[i];
    t.deltaPosition = {};
    // A touch that began and ended in one frame is seen as began, then ended: no tap is lost.
    t.phase = input_.touchEndsNextFrame_[i] ? pendingEnds_[i] : TouchPhase::Stationary;
    touches[kept] = t;
    input_.touchEndsNextFrame_[kept] = false;
    pendingEnds_[kept] = pendingEnds_[i];
    // The baseline for this frame's deltas.
    framePositions_[kept] = t.position;
    ++kept;
  }
  touches.resize(kept);
  input_.touchEndsNextFrame_.resize(kept);
  pendingEnds_.resize(kept);
  framePositions_.resize(kept);

  input_.mouseDown_.fill(false);
  input_.mouseUp_.fill(false);
  input_.keyDown_.fill(false);
  input_.keyUp_.fill(false);
  input_.joyDown_.fill(false);
  input_.joyUp_.fill(false);
  hostEvents_.clear();
}

void InputState::Apply(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) ApplyOne(e);
}

void InputState::ApplyOne(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::TouchDown:
      TouchDown(e);
      break;
    case InputEventType::TouchMove:
      TouchMove(e);
      break;
    case InputEventType::TouchUp:
      TouchEnd(e, TouchPhase::Ended);
      break;
    case InputEventType::TouchCancel:
      TouchEnd(e, TouchPhase::Cancelled);
      break;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
      input_.mousePosition_ = e.position;
      MouseButton(e.id, e.type == InputEventType::MouseDown);
      break;
    case InputEventType::MouseMove:
      input_.mousePosition_ = e.position;
      input_.mouseSeen_ = true;
      break;
    case InputEventType::KeyDown:
      KeyChange(e.key, true);
      break;
    case InputEventType::KeyUp:
      KeyChange(e.key, false);
      break;
    case InputEventType::JoystickButtonDown:
      JoystickButton(e.button, true);
      break;
    case InputEventType::JoystickButtonUp:
      JoystickButton(e.button, false);
      break;
    case InputEventType::ScreenChanged:
      // The size changes only as a pair, and a zero or negative value keeps the old one. The dpi
      // is judged separately, and the event is passed on in either case.
      if (e.width > 0 && e.height > 0) {
        input_.screenWidth_ = e.width;
        input_.screenHeight_ = e.height;
      }
      if (e.dpi > 0) input_.dpi_ = e.dpi;
      hostEvents_.push_back(e);
      break;
    case InputEventType::AppPause:
    case InputEventType::AppResume:
    case InputEventType::FocusGained:
    case InputEventType::FocusLost:
    case InputEventType::Quit:
      hostEvents_.push_back(e);
      break;
    default:
      break;  // controller events belong to ControllerMap
  }
}

int InputState::FindTouch(int finger) const {
  for (size_t i = 0; i < input_.touches_.size(); ++i)
    if (input_.touches_[i].fingerId == finger) return int(i);
  return -1;
}

void InputState::TouchDown(const InputEvent& e) {
  if (FindTouch(e.id) >= 0) return;  // the platform reuses an id only after its touch ended
  input_.touches_.push_back(Touch{e.id, TouchPhase::Began, e.position, {}});
  input_.touchEndsNextFrame_.push_back(false);
  pendingEnds_.push_back(TouchPhase::Ended);
  framePositions_.push_back(e.position);
}

void InputState::TouchMove(const InputEvent& e) {
  const int i = FindTouch(e.id);
  if (i < 0) return;
  Touch& t = input_.touches_[size_t(i)];
  if (Ending(t.phase) || input_.touchEndsNextFrame_[size_t(i)]) return;
  t.position = e.position;
  // A new touch keeps Began for its whole first frame, with the latest position and no delta: down
  // at x 10 and moved to 12 reads as Began at 12.
  if (t.phase == TouchPhase::Began) return;
  // Measured from the start of the frame, so several moves add up: from x 10 to 14 and then 19
  // gives 9, not 5.
  t.deltaPosition = t.position - framePositions_[size_t(i)];
  t.phase = TouchPhase::Moved;
}

void InputState::TouchEnd(const InputEvent& e, TouchPhase phase) {
  const int i = FindTouch(e.id);
  if (i < 0) return;
  Touch& t = input_.touches_[size_t(i)];
  if (Ending(t.phase) || input_.touchEndsNextFrame_[size_t(i)]) return;
  t.position = e.position;
  // Changing the phase now would hide Began from this frame's readers, so the end is stored and
  // BeginFrame applies it. The touch reads Began in this frame, Ended or Cancelled in the next,
  // and is gone in the one after.
  if (t.phase == TouchPhase::Began) {
    input_.touchEndsNextFrame_[size_t(i)] = true;
    pendingEnds_[size_t(i)] = phase;
    return;
  }
  t.deltaPosition = t.position - framePositions_[size_t(i)];
  t.phase = phase;
}

void InputState::MouseButton(int button, bool down) {
  if (button < 0 || button >= Input::MouseButtons) return;
  input_.mouseSeen_ = true;
  const auto b = size_t(button);
  // Only a real change makes an edge. A click within one frame leaves both the down and up flags
  // set while held is false, so readers that look at held alone miss it.
  if (input_.mouseHeld_[b] == down) return;
  input_.mouseHeld_[b] = down;
  (down ? input_.mouseDown_ : input_.mouseUp_)[b] = true;
}

void InputState::KeyChange(Key key, bool down) {
  // Count is also the size of the key arrays, so it would index one past their end.
  if (key == Key::Count) return;
  const auto k = size_t(key);
  if (input_.keyHeld_[k] == down) return;  // key repeat
  input_.keyHeld_[k] = down;
  (down ? input_.keyDown_ : input_.keyUp_)[k] = true;
}

void InputState::JoystickButton(int button, bool down) {
  if (button < 0 || button >= Input::JoystickButtons) return;
  const auto b = size_t(button);
  if (input_.joyHeld_[b] == down) return;
  input_.joyHeld_[b] = down;
  (down ? input_.joyDown_ : input_.joyUp_)[b] = true;
}

}  // namespace eng
