#pragma once
#include "engine/object/Component.hpp"

namespace quarn {

// Straight flight of a world object. Only its presence matters to the tower so far.
class Projectile : public eng::ComponentOf<Projectile> {
 public:
  static void Describe(eng::TypeBuilder<Projectile>& t) { t.Name("Projectile").Base<eng::Component>(); }
};

}  // namespace quarn
