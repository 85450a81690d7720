#pragma once
#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class ClipPlayer;
class SceneObject;
}  // namespace eng

namespace quarn {

class Thwomp;

// The base of a crusher piston, fixed in a wall. Every Period (shifted by Offset) it trembles for
// ShakeTime + AfterShakeTime, then launches its head along its direction; the head slams into whatever
// stops it, waits until RetreatDelay after the launch and folds back home. A beat that comes while the
// last launch is still out is skipped, so the head is never launched from somewhere other than home.
class ThwompCube : public eng::ComponentOf<ThwompCube, WorldObject> {
 public:
  eng::Vec3 Direction{0, -1, 0};
  float AccelerationMagnitude = 160;
  float ShakeTime = 0.5f;
  float AfterShakeTime = 0.1f;
  float RetreatDelay = 0.5f;
  float Period = 1.5f;
  float Offset = 0;
  int MaxLength = 5;
  eng::Ref<DiggerSound> TrembleSound;
  eng::Ref<DiggerSound> SwingSound;
  eng::Ref<DiggerSound> ImpactSound;
  eng::Ref<DiggerSound> FoldSound;
  eng::Ref<eng::SceneObject> ThwompTemplate;
  eng::Ref<eng::ClipPlayer> ShakeAnimation;

  eng::Vec3 FiringDirection() const { return direction; }
  Thwomp* Head() const;
  // The warning before a launch: from the tremble's start until the head leaves.
  bool Trembling() const { return trembling; }
  // When the last tremble began, on the scaled clock (-1000 before the first).
  float TrembleStart() const { return trembleStart; }
  // A launch, its flight or its fold-back is under way.
  bool Busy() const { return fireRoutine.Running() || retreatRoutine.Running(); }

  // The piston's head leaves the base's cell, so the base may be absent from the cell it claims.
  bool SpansSeveralCells() const override { return true; }
  void Initialize() override;
  void Disarm() override;
  void OnFixedStep() override;
  // The head was struck back: it folds home at once.
  void Retreat();

  static void Describe(eng::TypeBuilder<ThwompCube>& t);

 private:
  eng::Routine FireRoutine();
  eng::Routine RetreatRoutine();

  eng::Vec3 direction{0, -1, 0};
  eng::Ref<Thwomp> thwomp;
  eng::RoutineHandle fireRoutine;
  eng::RoutineHandle retreatRoutine;
  bool trembling = false;
  float trembleStart = -1000;
  bool mirrored = false;
};

}  // namespace quarn
