#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Vec.hpp"

namespace eng {

// The keys the game reads. Count is the number of keys, not a key.
enum class Key { Left, Right, Up, Down, W, A, S, D, Escape, Enter, Space, F11, F1, R, Count };

// Game-controller inputs in a standard layout (A bottom, B right).
enum class PadButton { A, B, X, Y, Back, Start, DPadLeft, DPadRight, DPadUp, DPadDown, Count };
enum class PadAxis { LeftX, LeftY };  // [-1, 1], y up

enum class InputEventType {
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  MouseDown,
  MouseUp,
  MouseMove,
  KeyDown,
  KeyUp,
  JoystickButtonDown,  // raw joystick buttons by index
  JoystickButtonUp,
  ControllerConnected,
  ControllerDisconnected,
  PadButtonDown,
  PadButtonUp,
  PadAxisMotion,
  AppPause,  // minimised or sent to the background
  AppResume,
  FocusGained,
  FocusLost,
  ScreenChanged,  // new drawable size and dpi
  Quit,
};

// A raw event as a backend (SDL or a script) produces it. Positions are drawable pixels with the
// origin at the bottom-left.
struct InputEvent {
  InputEventType type = InputEventType::Quit;
  int id = 0;  // finger id, controller id or mouse button
  Vec2 position;
  Key key = Key::Count;
  PadButton padButton = PadButton::Count;
  PadAxis axis = PadAxis::LeftX;
  int button = 0;   // raw joystick button
  float value = 0;  // axis value
  int width = 0;    // ScreenChanged
  int height = 0;
  float dpi = 0;
  std::string name;  // ControllerConnected / Disconnected
  std::string kind;  // controller type, e.g. "Xbox One"

  static InputEvent TouchAt(InputEventType type, int finger, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.id = finger;
    e.position = position;
    return e;
  }
  static InputEvent Mouse(InputEventType type, int button, Vec2 position) {
    return TouchAt(type, button, position);
  }
  static InputEvent KeyEvent(InputEventType type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
  }
  static InputEvent Pad(InputEventType type, int controller, PadButton button) {
    InputEvent e;
    e.type = type;
    e.id = controller;
    e.padButton = button;
    return e;
  }
  static InputEvent Axis(int controller, PadAxis axis, float value) {
    InputEvent e;
    e.type = InputEventType::PadAxisMotion;
    e.id = controller;
    e.axis = axis;
    e.value = value;
    return e;
  }
  static InputEvent Controller(InputEventType type, int controller, std::string name, std::string kind) {
    InputEvent e;
    e.type = type;
    e.id = controller;
    e.name = std::move(name);
    e.kind = std::move(kind);
    return e;
  }
  static InputEvent Host(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
  }
  static InputEvent Screen(int width, int height, float dpi) {
    InputEvent e;
    e.type = InputEventType::ScreenChanged;
    e.width = width;
    e.height = height;
    e.dpi = dpi;
    return e;
  }
};

}  // namespace eng
