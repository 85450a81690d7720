#pragma once
#include "game/world/WorldObject.hpp"

namespace quarn {

// A spike block. One placed "only on unbreakable" stays only where the cell below holds a block that
// cannot be broken; elsewhere it is switched off and leaves the grid when the section is set up. It
// hurts whatever steps on it; whoever survives that (hard boots), or a creature that dies on it,
// breaks it.
class Spike : public eng::ComponentOf<Spike, WorldObject> {
 public:
  bool EnableOnlyOnUnbreakable = false;

  void Initialize() override;
  void OnSteppedOn(WorldObject* stepper) override;

  static void Describe(eng::TypeBuilder<Spike>& t);
};

}  // namespace quarn
