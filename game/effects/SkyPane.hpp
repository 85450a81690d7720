#pragma once

namespace quarn {

// A rectangle of the world where the wall is open and the sky behind it shows (a window's pane).
struct SkyPane {
  float left = 0, right = 0, bottom = 0, top = 0;

  bool Contains(float x, float y) const { return x > left && x < right && y > bottom && y < top; }
  bool Overlaps(float l, float r, float b, float t) const {
    return l < right && r > left && b < top && t > bottom;
  }
};

}  // namespace quarn
