#pragma once
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/DiggerSound.hpp"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

namespace quarn {

class DragonFireball;
class WorldObject;
class Ending;

// The dragon at the bottom of the tower, its body spread over hit-box cells of the end section. While
// the heroine is near and on her feet it throws fireballs at her, or bites her when she comes within
// reach (past column 5). Three strikes on its body kill it: that pays 1000 coins, rescues the character
// she plays, counts the escape missions and starts the ending. A strike stops its attacks for 2 s and
// interrupts the attack it was winding up.
class FinalDragon : public eng::ComponentOf<FinalDragon> {
 public:
  static constexpr float HitPause = 2;
  static constexpr float AttackRange = 10;
  static constexpr float MusicRange = 12;
  static constexpr float AttackGap = 1.5f;
  static constexpr float ThrowEventTime = 0.5f;  // into the "attack" clip
  static constexpr float BiteEventTime = 0.6f;   // into the "attack_bite" clip
  static constexpr int ReachColumn = 5;
  static constexpr int BiteColumn = 8;
  static constexpr int Reward = 1000;

  eng::Ref<eng::Animator> Animator;
  eng::Ref<eng::SceneObject> FireStart;
  float AttackPeriod = 1;
  eng::Ref<eng::SceneObject> Fireball;
  eng::Ref<eng::ParticleEmitter> FireParticles;
  float HitPoints = 3;
  eng::Ref<DiggerSound> AttackAudio;
  eng::Ref<DiggerSound> HitAudio;
  eng::Ref<DiggerSound> MusicAudio;
  eng::Ref<DiggerSound> LandAudio;
  eng::Ref<DiggerSound> BiteAudio;
  eng::Ref<DiggerSound> BellyHit;
  eng::Ref<quarn::Ending> Ending;

  bool IsDead = false;
  bool Started() const { return started; }
  // An attack clip is winding up toward its throw or bite.
  bool WindingUp() const { return windUp.Running(); }
  const std::vector<eng::Ref<DragonFireball>>& Fireballs() const { return fireballs; }
  // For the picture, on the scaled clock: when the last attack clip began and whether it bites, the last
  // strike on its body, the last bounce off its belly and its death (each -1000 before the first).
  float ClipStart() const { return clipStart; }
  bool ClipBites() const { return clipBites; }
  float HitTime() const { return hitTime; }
  float BounceTime() const { return bounceTime; }
  float DeathTime() const { return deathTime; }

  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep() override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter);
  void OnHammerHit();
  void Die();
  void AttackStartEvent();
  void IntroAudioEvent();
  void AttackEvent();
  void BiteAttackEvent();

  static void Describe(eng::TypeBuilder<FinalDragon>& t);

 private:
  eng::Routine AttackRoutine();
  eng::Routine Clip(float eventTime, bool bite);
  void SetTrigger(const char* name);
  int HeroineColumn() const;
  DragonFireball* SpentFireball();

  float lastAttack = -1000;
  float hitTime = -1000;
  float clipStart = -1000;
  bool clipBites = false;
  float bounceTime = -1000;
  float deathTime = -1000;
  bool firstAttack = true;
  bool started = false;
  std::vector<eng::Ref<DragonFireball>> fireballs;
  eng::RoutineHandle windUp;
};

}  // namespace quarn
