#pragma once
#include "engine/base/Vec.hpp"

namespace eng {

// One live particle, in world space.
struct Particle {
  Vec2 position, velocity;
  float age = 0, life = 1;
  float rotation = 0, spin = 0;
  float size = 1;  // this particle's scale of the effect's size
};

}  // namespace eng
