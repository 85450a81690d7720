#pragma once
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace eng {

// A backend's event feed, polled once per frame in the input phase.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Appends this frame's events to `out` in the order they happened.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace eng
