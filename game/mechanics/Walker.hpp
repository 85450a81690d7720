#pragma once
#include "engine/object/Component.hpp"

namespace quarn {

// Grid walking and falling of a world object. Only what the tower needs so far: the movement rules
// themselves come with the movers.
class Walker : public eng::ComponentOf<Walker> {
 public:
  // Called once when the object's section is placed.
  virtual void Initialize() {}

  static void Describe(eng::TypeBuilder<Walker>& t) { t.Name("Walker").Base<eng::Component>(); }
};

}  // namespace quarn
