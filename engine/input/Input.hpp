#pragma once
#include <array>
#include <vector>

#include "engine/input/InputEvent.hpp"
#include "engine/input/Touch.hpp"

namespace eng {

// This frame's input as game code reads it. Touches are real touches only: the mouse never shows
// up among them (the GUI root and the gesture kit decide for themselves how to treat the mouse).
class Input {
 public:
  static constexpr int MouseButtons = 3;
  static constexpr int JoystickButtons = 16;

  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return int(touches_.size()); }

  bool MouseButton(int b) const { return InRange(b, MouseButtons) && mouseHeld_[size_t(b)]; }
  bool MouseButtonDown(int b) const { return InRange(b, MouseButtons) && mouseDown_[size_t(b)]; }
  bool MouseButtonUp(int b) const { return InRange(b, MouseButtons) && mouseUp_[size_t(b)]; }
  Vec2 MousePosition() const { return mousePosition_; }
  bool MouseSeen() const { return mouseSeen_; }

  bool GetKey(Key k) const { return keyHeld_[size_t(k)]; }
  bool GetKeyDown(Key k) const { return keyDown_[size_t(k)]; }
  bool GetKeyUp(Key k) const { return keyUp_[size_t(k)]; }

  bool JoystickButton(int b) const { return InRange(b, JoystickButtons) && joyHeld_[size_t(b)]; }
  bool JoystickButtonDown(int b) const { return InRange(b, JoystickButtons) && joyDown_[size_t(b)]; }
  bool JoystickButtonUp(int b) const { return InRange(b, JoystickButtons) && joyUp_[size_t(b)]; }

  // Drawable pixels and dots per inch; never zero.
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  float Dpi() const { return dpi_; }

 private:
  friend class InputState;
  static bool InRange(int i, int n) { return i >= 0 && i < n; }

  std::vector<Touch> touches_;
  std::vector<bool> touchEndsNextFrame_;  // parallel to touches_: began and ended in one frame
  std::array<bool, MouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vec2 mousePosition_;
  bool mouseSeen_ = false;
  std::array<bool, size_t(Key::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
  std::array<bool, JoystickButtons> joyHeld_{}, joyDown_{}, joyUp_{};
  int screenWidth_ = 1;
  int screenHeight_ = 1;
  float dpi_ = 96;
};

}  // namespace eng
