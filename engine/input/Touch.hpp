#pragma once
#include "engine/base/Vec.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger in a frame. Positions are drawable pixels, origin bottom-left, y up.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame
};

}  // namespace eng
