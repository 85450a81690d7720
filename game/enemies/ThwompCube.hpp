#pragma once
#include "engine/base/Vec.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// The base of a crusher piston. For now only the settings the section builder and the randomisers write
// (direction, period and phase); the piston itself comes with the crushers.
class ThwompCube : public eng::ComponentOf<ThwompCube, WorldObject> {
 public:
  eng::Vec3 Direction{0, -1, 0};
  float Period = 1.5f;
  float Offset = 0;

  // The piston's head leaves the base's cell, so the base may be absent from the cell it claims.
  bool SpansSeveralCells() const override { return true; }

  static void Describe(eng::TypeBuilder<ThwompCube>& t);
};

}  // namespace quarn
