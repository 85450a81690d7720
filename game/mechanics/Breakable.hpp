#pragma once
#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"

namespace quarn {

class WorldObject;

// The broken state of a world object. Only the state the tower reads so far; the break effects (debris,
// leaving the tile map, missions) come with the breakables.
class Breakable : public eng::ComponentOf<Breakable> {
 public:
  bool IsBroken() const { return broken_; }
  virtual void Break(eng::Vec3 direction, WorldObject* hitter) {
    (void)direction;
    (void)hitter;
    broken_ = true;
  }
  virtual void Unbreak() { broken_ = false; }
  // A fire hammer sets what it breaks alight; the flames come with the break effects.
  virtual void LightFire() {}

  static void Describe(eng::TypeBuilder<Breakable>& t) {
    t.Name("Breakable").Base<eng::Component>();
    t.Runtime("broken", &Breakable::broken_);
  }

 private:
  bool broken_ = false;
};

}  // namespace quarn
