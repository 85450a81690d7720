#pragma once
#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// A block that rests, trembles, then shoots across the room until something stops it. A creature or the
// heroine it kills lets it fly on the same way next time; anything that survives turns it around.
class SmashCube : public eng::ComponentOf<SmashCube, WorldObject> {
 public:
  eng::Vec3 StartDirection{0, -1, 0};
  float AccelerationMagnitude = 160;
  float moveDelay = 2;
  float shakeDelay = 0.5f;
  eng::Ref<DiggerSound> TrembleSound;
  eng::Ref<DiggerSound> ImpactSound;

  eng::Vec3 Acceleration() const { return direction * AccelerationMagnitude; }
  eng::Vec3 Heading() const { return direction; }
  bool Trembling() const { return trembling; }

  void OnStart() override;
  void OnFixedStep() override;
  bool OnMoveTo(eng::Vec3 dir, WorldObject* wo) override;

  static void Describe(eng::TypeBuilder<SmashCube>& t);

 private:
  eng::Routine ShakeAndMoveRoutine();

  eng::Vec3 direction{0, -1, 0};
  eng::RoutineHandle shakeAndMoveRoutine;
  bool trembling = false;
};

}  // namespace quarn
