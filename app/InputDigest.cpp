/*
 * Folds an input stream into one 64-bit FNV-1a hash. AddFrame feeds the delta, the event count and
 * then each event through Bytes, so the value depends on the order of frames, events and fields.
 */
#include "app/InputDigest.hpp"

namespace quarn {

using T = eng::InputEventType;

void InputDigest::Bytes(const void* data, size_t size) {
  const auto* b = static_cast<const unsigned char*>(data);
  // Unsigned overflow wraps, which the hash relies on.
  for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ b[i]) * 1099511628211ull;
}

void InputDigest::AddFrame(double realDelta, const std::vector<eng::InputEvent>& events) {
  Add(realDelta);
  // The count marks where a frame's events end.
  Add(uint32_t(events.size()));
  for (const eng::InputEvent& e : events) {
    Add(int(e.type));
    switch (e.type) {
      case T::TouchDown:
      case T::TouchMove:
      case T::TouchUp:
      case T::TouchCancel:
      case T::MouseDown:
      case T::MouseUp:
      case T::MouseMove:
        Add(e.id), Add(e.position.x), Add(e.position.y);
        break;
      case T::KeyDown:
      case T::KeyUp:
        Add(int(e.key));
        break;
      case T::JoystickButtonDown:
      case T::JoystickButtonUp:
        Add(e.id), Add(e.button);
        break;
      case T::PadButtonDown:
      case T::PadButtonUp:
        Add(e.id), Add(int(e.padButton));
        break;
      case T::PadAxisMotion:
        Add(e.id), Add(int(e.axis)), Add(e.value);
        break;
      case T::ControllerConnected:
      case T::ControllerDisconnected:
        Add(e.id);
        // The lengths keep the split between the two strings: without them "ab", "c" and "a", "bc"
        // would hash alike.
        Bytes(e.name.data(), e.name.size()), Add(uint32_t(e.name.size()));
        Bytes(e.kind.data(), e.kind.size()), Add(uint32_t(e.kind.size()));
        break;
      case T::ScreenChanged:
        Add(e.width), Add(e.height), Add(e.dpi);
        break;
      // For the remaining types the type alone is hashed.
      default:
        break;
    }
  }
}

}  // namespace quarn
