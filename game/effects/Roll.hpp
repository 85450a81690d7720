#pragma once
#include <cmath>

#include "engine/object/SceneObject.hpp"

namespace quarn {

// An object's own turn about the view axis, as a signed angle in degrees.
inline float Roll(const eng::SceneObject& o) {
  float z = o.GetTransform().Rotation().EulerAngles().z;
  if (z > 180) z -= 360;
  return std::abs(z) < 0.01f ? 0.0f : z;
}

}  // namespace quarn
