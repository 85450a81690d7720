#pragma once
#include "engine/base/Vec.hpp"
#include "engine/render/Rgba.hpp"

namespace eng {

// What a renderer needs of an orthographic camera, as plain data: where it looks, how much it
// sees and which pixels it covers. Pixels have their origin at the bottom-left, y up.
struct OrthoView {
  Vec2 position;           // world point at the viewport's centre
  float orthoSize = 5.0f;  // half the visible height in world units
  float aspect = 0.0f;     // visible width / height; 0 takes the viewport's
  int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
  bool clear = true;
  Rgba clearColor{0, 0, 0, 255};

  float Aspect() const { return aspect > 0 ? aspect : float(viewportWidth) / float(viewportHeight); }
  float PixelsPerUnitX() const { return viewportWidth / (2.0f * orthoSize * Aspect()); }
  float PixelsPerUnitY() const { return viewportHeight / (2.0f * orthoSize); }
  Vec2 WorldToPixel(Vec2 world) const {
    return {viewportX + viewportWidth * 0.5f + (world.x - position.x) * PixelsPerUnitX(),
            viewportY + viewportHeight * 0.5f + (world.y - position.y) * PixelsPerUnitY()};
  }
};

}  // namespace eng
