#pragma once
#include <vector>

#include "engine/base/NameId.hpp"
#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/DiggerDamageLink.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class Animator;
class Renderer;
}  // namespace eng

namespace quarn {

class Digger;

// A grid creature with hit points. A blow that does not kill knocks it one cell back; the last one breaks
// it, pays its coins to the hitter and books the kill. Its attack is telegraphed: the wind-up trigger,
// then a wait until the animation reaches its attack-wait state, then the strike, which lands only when
// neither the creature nor its target moved meanwhile. The behaviours decide where to go and whom to attack.
class Enemy : public eng::ComponentOf<Enemy, WorldObject> {
 public:
  float AttackHitDelay = 0.2f;
  int MoveOnAttack = 0;
  float MoveOnAttackTime = 0;
  eng::Ref<DiggerSound> AttackAudio;
  eng::Ref<DiggerSound> PrepareAttackAudio;
  eng::Ref<DiggerSound> AfterAttackAudio;
  bool AttackWaitState = false;
  eng::Ref<eng::ParticleEmitter> ParticlesHitRight;
  eng::Ref<eng::ParticleEmitter> ParticlesHitLeft;
  eng::Ref<eng::ParticleEmitter> LowCoinsHitEffect;
  eng::Ref<eng::ParticleEmitter> HighCoinsHitEffect;
  std::vector<eng::Ref<eng::Renderer>> EnableOnAttack;
  bool IsHitBySteppedOn = true;
  int HitResistance = 1;
  float FallBackTime = 0.4f;

  bool Attacking() const { return attackRoutine.Running(); }
  bool FallingBack() const { return fallbackRoutine.Running(); }
  int HitCount() const { return hitCount; }

  // Starts an attack unless one runs; the wind-up trigger follows the direction unless given.
  void Attack(eng::Vec3 direction, WorldObject* target);
  void Attack(eng::Vec3 direction, WorldObject* target, eng::NameId trigger);
  void CancelAttack();

  virtual eng::Routine AttackRoutine(eng::Vec3 direction, eng::Ref<WorldObject> target,
                                     quarn::Coord targetCoord, eng::NameId trigger);
  virtual bool ShouldAttack(WorldObject* wo);

  void OnCreate() override;
  void OnStart() override;
  void OnSteppedOn(WorldObject* stepper) override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;
  void OnGrounded() override;
  // A broken creature is debris: whatever routine or mover is still under way, it takes no cell again.
  void MoveCoord(quarn::Coord newCoord) override;
  void Disarm() override;
  void IncrementCoins(WorldObject* source, int coins) override;

  // The creature's animation controller (on its object or below), or null.
  eng::Animator* Animator() const;
  // The heroine the world names, or null.
  // The game controller's side, through the heroine; a neutral one without her.
  DiggerDamageLink& Link();
  // The object in the cell at Coord + offset (normalised across sections), or null.
  WorldObject* TileAt(quarn::Coord offset) const;

  static void Describe(eng::TypeBuilder<Enemy>& t);

 protected:
  eng::Routine MoveOnAttackRoutine(eng::Vec3 direction);
  eng::Routine FallBackRoutine(eng::Vec3 direction);
  void ShowOnAttack(bool show);
  void StartFade(float timeScale, float pitch, float length);
  void SetWalkerEnabled(bool on);
  bool InTutorialSection() const;
  void SetAnimFloat(eng::NameId name, float value);
  void SetAnimTrigger(eng::NameId name);
  bool AnimatorActive() const;
  static void Play(const eng::Ref<DiggerSound>& sound);
  static void Play(const eng::Ref<eng::ParticleEmitter>& effect);

  eng::RoutineHandle attackRoutine;
  int hitCount = 0;
  eng::RoutineHandle fallbackRoutine;
  eng::Ref<eng::Animator> animator;
  int attackWaitHook = 0;
  DiggerDamageLink neutralLink;
};

}  // namespace quarn
