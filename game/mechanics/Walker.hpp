#pragma once
#include "engine/base/Vec.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/DiggerAnimation.hpp"
#include "game/mechanics/Movable.hpp"

namespace quarn {

// Grid walking and falling: stands on the tile below, walks cell to cell with an acceleration and a
// top speed, eases back to its cell centre when it stops or is blocked, falls under gravity with clamped
// speed, and keeps the tile matrix in step with its position. Runs in the fixed step.
class Walker : public eng::ComponentOf<Walker, Movable> {
 public:
  bool IsGrounded = false;
  float MinFallVelocity = -4;
  float MaxFallVelocity = -40;
  bool StopBeforeFall = false;
  bool Decelerate = true;  // kept for content; the movement rules do not read it
  bool AirControl = false;
  float AirControlFallVelocity = -8;
  eng::Ref<DiggerAnimation> Animator;

  // Once per walker: the base set-up, then the drop to the first solid cell below.
  void Initialize() override;
  void Move(eng::Vec3 direction) override;
  void Stop();
  void Jump(float velocity);
  void InstantGround();
  eng::Vec3 GroundedPosition(const WorldObject& ground) const;
  // The object in the cell below, or null.
  WorldObject* Ground() const;

  void OnFixedStep() override;

  static void Describe(eng::TypeBuilder<Walker>& t);

 private:
  void DropToFloor();
  void StepAirborne(World& world, WorldObject& wo, WorldObject* ground, float dt);
  void ChangeRowDownward(World& world, WorldObject& wo);
  void StepGrounded(World& world, WorldObject& wo, WorldObject* ground, float dt);
  void Animate();
  DiggerAnimation* ActiveAnimator() const;

  bool stoppedBeforeFall = false;
};

}  // namespace quarn
