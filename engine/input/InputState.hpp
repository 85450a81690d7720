#pragma once
#include <vector>

#include "engine/input/Input.hpp"

namespace eng {

// Turns a frame's raw events into the `Input` snapshot. Each frame: BeginFrame(), then Apply()
// with that frame's events.
class InputState {
 public:
  InputState(int screenWidth, int screenHeight, float dpi);

  // Ages the previous frame: ended touches leave, the others turn stationary, and the down/up
  // flags of keys and buttons clear.
  void BeginFrame();
  void Apply(const std::vector<InputEvent>& events);

  const Input& Snapshot() const { return input_; }
  // Host events of this frame (pause, resume, focus, screen change, quit), in order.
  const std::vector<InputEvent>& HostEvents() const { return hostEvents_; }

 private:
  void ApplyOne(const InputEvent& e);
  int FindTouch(int finger) const;
  void TouchDown(const InputEvent& e);
  void TouchMove(const InputEvent& e);
  void TouchEnd(const InputEvent& e, TouchPhase phase);
  void MouseButton(int button, bool down);
  void KeyChange(Key key, bool down);
  void JoystickButton(int button, bool down);

  Input input_;
  std::vector<Vec2> framePositions_;  // parallel to touches: where each was when the frame began
  std::vector<TouchPhase> pendingEnds_;
  std::vector<InputEvent> hostEvents_;
};

}  // namespace eng
