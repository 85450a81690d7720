#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"

namespace eng {
class Animator;
class Body;
class BoxCollider;
class Renderer;
class SoundSource;
}  // namespace eng

namespace quarn {

class WorldObject;

// Turns a world object that was hit into debris: it leaves the tile grid at once, its movers stop, it
// flashes for a few rendered frames, throws the debris of the blow's direction, hides or shrinks its
// parts, and a creature's skeleton is flung as a ragdoll. It can set the object on fire, and undo the
// break for objects that come back (a revived heroine, reused fireballs and coins).
class Breakable : public eng::ComponentOf<Breakable> {
 public:
  eng::Ref<eng::ParticleEmitter> BreakParticles;
  eng::Ref<eng::ParticleEmitter> DownBreakParticles;
  eng::Ref<eng::ParticleEmitter> LeftBreakParticles;
  eng::Ref<eng::ParticleEmitter> RightBreakParticles;
  eng::Ref<eng::ParticleEmitter> UpBreakParticles;
  std::vector<eng::Ref<eng::SceneObject>> DisableOnBreak;
  std::vector<eng::Ref<eng::SceneObject>> ScaleOnBreak;
  std::vector<eng::Ref<eng::ParticleEmitter>> StopOnBreak;
  std::vector<eng::Ref<eng::Renderer>> FlashOnBreak;
  int FlashFrames = 1;
  // The light ramp the drawing puts on the flashing renderers; empty: no flash.
  std::string FlashRamp;
  eng::Ref<eng::SoundSource> BreakAudio;
  std::vector<eng::Ref<eng::SceneObject>> FireEffect;

  bool IsBroken() const { return broken_; }
  // The renderers of FlashOnBreak show FlashRamp while this holds (the drawing reads it).
  bool Flashing() const { return flashing_; }
  eng::BoxCollider* Collider() const;
  eng::Animator* Animator() const;

  void OnStart() override;

  virtual void Break(eng::Vec3 direction, WorldObject* breaker);
  virtual void Unbreak();
  virtual void LightFire();
  // Shows FlashRamp for FlashFrames rendered frames: the "_LightRamp" override on every renderer of
  // FlashOnBreak, and Flashing() for the drawing of objects drawn without one.
  eng::Routine Flash();
  // The same in two halves, for a routine that waits the frames itself (no routine of its own):
  // false when there is nothing to show.
  bool BeginFlash();
  void EndFlash();

  eng::ParticleEmitter* ChooseBreakParticles(eng::Vec3 direction) const;
  void EnableRagdoll(eng::SceneObject* root, eng::Vec3 direction, eng::Animator* controller);
  void DisableRagdoll(eng::SceneObject* root, eng::Animator* controller);

  static void Describe(eng::TypeBuilder<Breakable>& t);

 private:
  eng::Routine BreakRoutine(eng::Vec3 direction);
  eng::Routine CheckRagdollDistance(eng::Ref<eng::SceneObject> root);
  void EndBreak(eng::Vec3 direction);
  void FindWo();
  void RagdollBodies(eng::SceneObject& root, std::vector<eng::Body*>& out) const;
  void SetParts(bool intact);
  void SetColliderEnabled(bool on) const;

  eng::NameId lightRamp_{"_LightRamp"};
  bool broken_ = false;
  bool flashing_ = false;
  eng::Ref<WorldObject> wo_;
  eng::RoutineHandle checkRagdollDistanceRoutine_;
};

}  // namespace quarn
