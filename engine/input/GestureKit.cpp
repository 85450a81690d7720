/*
 * Turns a frame's touches into hook calls on the registered recognizers. Update builds one feed,
 * from the real touches or from the mouse standing in for one, and Dispatch then filters it for
 * each recognizer by the fingers that recognizer tracks. The phase lists are shared and refilled
 * for every recognizer, so a hook must copy what it wants to keep.
 */
#include "engine/input/GestureKit.hpp"

#include <algorithm>

namespace eng {

namespace {
constexpr size_t ReservedTouches = 10;

bool Ending(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Cancelled;
}

Touch* FindTracked(std::vector<Touch>& tracked, int finger) {
  for (auto& t : tracked)
    if (t.fingerId == finger) return &t;
  return nullptr;
}
}  // namespace

GestureKit::GestureKit() {
  for (auto* v : {&feed_, &began_, &moved_, &ended_}) v->reserve(ReservedTouches);
}

GestureKit::~GestureKit() {
  // Recognizers are not owned and may outlive the kit, so their back pointers are cleared here.
  for (auto* r : recognizers_) r->kit_ = nullptr;
}

void GestureKit::AddRecognizer(GestureRecognizer& recognizer) {
  if (recognizer.kit_ == this) return;
  if (recognizer.kit_) recognizer.kit_->RemoveRecognizer(recognizer);
  recognizer.kit_ = this;
  recognizers_.push_back(&recognizer);
}

void GestureKit::RemoveRecognizer(GestureRecognizer& recognizer) {
  std::erase(recognizers_, &recognizer);
  if (recognizer.kit_ == this) recognizer.kit_ = nullptr;
}

void GestureKit::Update(const Input& input) {
  dpi_ = input.Dpi();
  BuildFeed(input);
  // A copy, since a recognized listener may add or remove recognizers; kept between frames, so after
  // the first frame it takes no memory.
  order_.assign(recognizers_.begin(), recognizers_.end());
  // The lookup skips a recognizer that an earlier one's listener removed during this pass; one
  // added during it waits for the next frame.
  for (auto* r : order_)
    if (std::find(recognizers_.begin(), recognizers_.end(), r) != recognizers_.end()) Dispatch(*r);
}

void GestureKit::BuildFeed(const Input& input) {
  feed_.clear();
  if (input.TouchCount() > 0 && mouseEnabled_) {
    mouseEnabled_ = false;
    if (mouseTouchActive_) {  // a held mouse stroke ends where the real touches take over
      feed_.push_back(Touch{MouseFinger, TouchPhase::Cancelled, mouseLast_, {}});
      mouseTouchActive_ = false;
    }
  }
  if (mouseEnabled_) {
    EmulateMouse(input);
    return;
  }
  feed_.insert(feed_.end(), input.Touches().begin(), input.Touches().end());
}

void GestureKit::EmulateMouse(const Input& input) {
  const Vec2 pos = input.MousePosition();
  // A touch carries one phase per frame, so a click pressed and released within one frame gives
  // Began there and Ended in the next, at the same position.
  if (mouseEndPending_) {
    feed_.push_back(Touch{MouseFinger, TouchPhase::Ended, mouseLast_, {}});
    mouseEndPending_ = false;
    mouseTouchActive_ = false;
    return;
  }
  if (!mouseTouchActive_) {
    if (!input.MouseButtonDown(0)) return;
    feed_.push_back(Touch{MouseFinger, TouchPhase::Began, pos, {}});
    mouseTouchActive_ = true;
    mouseEndPending_ = !input.MouseButton(0);  // clicked and released in one frame
    mouseLast_ = pos;
    return;
  }
  // Moving from (10, 20) to (13, 20) gives Moved with delta (3, 0); if the button is up by then,
  // the phase is Ended with that same delta.
  const Vec2 delta = pos - mouseLast_;
  TouchPhase phase = delta == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  if (!input.MouseButton(0)) {
    phase = TouchPhase::Ended;
    mouseTouchActive_ = false;
  }
  feed_.push_back(Touch{MouseFinger, phase, pos, delta});
  mouseLast_ = pos;
}

void GestureKit::Dispatch(GestureRecognizer& r) {
  began_.clear();
  moved_.clear();
  ended_.clear();
  for (const Touch& t : feed_) {
    if (t.phase == TouchPhase::Began) {
      // Fingers join only while the recognizer is Possible. One that lands later is never tracked,
      // so its moves and end are skipped below as well.
      if (r.state_ != RecognizerState::Possible) continue;
      r.tracked_.push_back(t);
      began_.push_back(t);
      continue;
    }
    Touch* tracked = FindTracked(r.tracked_, t.fingerId);
    if (!tracked) continue;
    *tracked = t;
    if (t.phase == TouchPhase::Moved) moved_.push_back(t);
    if (Ending(t.phase)) ended_.push_back(t);
  }
  // A recognizer that finished (recognized or failed) ignores the rest of its stroke.
  const auto listening = [&] {
    // Asked again before each later hook, because the previous hook may have finished the
    // recognizer. TouchesBegan needs no check: began_ fills only in the Possible state.
    return r.state_ != RecognizerState::FailedOrEnded && r.state_ != RecognizerState::Recognized;
  };
  if (!began_.empty()) r.TouchesBegan(began_);
  if (!moved_.empty() && listening()) r.TouchesMoved(moved_);
  if (!ended_.empty() && listening()) r.TouchesEnded(ended_);
  // Runs even when the hook was skipped, otherwise a finished recognizer would never run out of
  // touches and reset.
  for (const Touch& t : ended_)
    std::erase_if(r.tracked_, [&](const Touch& x) { return x.fingerId == t.fingerId; });

  if (r.state_ == RecognizerState::Recognized || r.state_ == RecognizerState::FailedOrEnded) {
    // If two fingers are tracked and the first one's lift finishes the gesture, the state stays
    // FailedOrEnded until the second lifts; only then does Reset allow a new stroke.
    if (r.tracked_.empty())
      r.Reset();
    else
      r.state_ = RecognizerState::FailedOrEnded;  // waits, silently, for the stroke to end
  }
}

}  // namespace eng
