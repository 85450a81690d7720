#pragma once
#include <vector>

#include "engine/base/Vec.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// A block that shoots projectiles in a rhythm. For now only the settings the section builder and the
// randomisers write (direction, rhythm and phase); the shooting itself comes with the hazards.
class ArrowSource : public eng::ComponentOf<ArrowSource, WorldObject> {
 public:
  float Speed = 2;
  eng::Vec3 Direction{1, 0, 0};
  // Successive gaps between shots in seconds, repeated.
  std::vector<float> Period{1.5f};
  float Offset = 0;

  // A mirrored section shoots the other way.
  void Flip() override { Direction = -Direction; }

  static void Describe(eng::TypeBuilder<ArrowSource>& t);
};

}  // namespace quarn
