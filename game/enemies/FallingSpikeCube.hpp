#pragma once
#include "engine/coro/Routine.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// A spiked block hanging from the ceiling. When the heroine or a creature passes below it in range (or
// nothing at all is below it) it jiggles for FallDelay, then drops: it strikes the first creature it
// reaches and hangs above it, and breaks on anything else.
class FallingSpikeCube : public eng::ComponentOf<FallingSpikeCube, WorldObject> {
 public:
  int MaxRange = 25;
  float FallAccelerationMagnitude = 25;
  float FallDelay = 0.6f;
  eng::Ref<DiggerSound> TrembleSound;

  bool Falling() const { return falling; }
  // The warning before the drop.
  bool Jiggling() const { return jiggling; }

  void OnFixedStep() override;
  bool OnMoveTo(eng::Vec3 direction, WorldObject* wo) override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;

  static void Describe(eng::TypeBuilder<FallingSpikeCube>& t);

 private:
  bool Triggered() const;
  eng::Routine TrembleAndFallRoutine();

  bool falling = false;
  bool jiggling = false;
};

}  // namespace quarn
