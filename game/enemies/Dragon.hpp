#pragma once
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class Animator;
class Renderer;
}  // namespace eng

namespace quarn {

class Digger;
class Game;
struct Noise;

// The dragon outside the tower. It sleeps at the top until the first noise of a run; awake, it watches
// the heroine and, whenever she stands on solid ground with nothing solid between her and one end of
// her row, lands on that end and breathes fire along the row toward her. The landing clip's events
// (land, last chance to abort, shake, breath, take-off) are timed by the dragon itself at the clip's
// event times, so the attack plays the same with or without a model.
class Dragon : public eng::ComponentOf<Dragon, WorldObject> {
 public:
  struct AttackSpot {
    eng::Ref<WorldObject> AttackTile;
    eng::Vec3 Direction{};
  };

  // Times into the 4 s landing clip.
  static constexpr float LandEventTime = 0.6f;
  static constexpr float CanAbortTime = 1.1f;
  static constexpr float ShakeEventTime = 1.2f;
  static constexpr float AttackEventTime = 1.4f;
  static constexpr float LaunchEventTime = 3.2f;
  static constexpr float AttackHoldSeconds = 7.5f;
  static constexpr float WakeSeconds = 5.0f;
  static constexpr float WatchSeconds = 0.1f;

  float FireDelay = 0.01f;
  float AttackDelayTime = 1;
  eng::Ref<eng::ParticleEmitter> FireEffect;
  eng::Ref<eng::ParticleEmitter> FireExplosionEffect;
  eng::Ref<DiggerSound> Sleeps;
  eng::Ref<DiggerSound> Fire;
  eng::Ref<DiggerSound> Wakes;
  eng::Ref<DiggerSound> Land;
  eng::Ref<DiggerSound> Flyby;
  eng::Ref<DiggerSound> Launch;
  eng::Ref<eng::Renderer> Renderer;
  std::vector<eng::Ref<eng::ParticleEmitter>> SleepParticles;

  bool Awake() const { return awake; }
  void WakeUp() { awake = true; }
  // The place it landed on for the attack under way, or none.
  const AttackSpot* CurrentSpot() const { return attackSpot.AttackTile ? &attackSpot : nullptr; }
  // The breath is sweeping the row.
  bool Breathing() const { return fireRoutine.Running(); }
  // When the last landing began and when it was given up or held out (before it began: still on), on
  // the scaled clock; the landing put the dragon on its wall tile, facing along the last attack's way.
  float AttackStart() const { return attackStart; }
  float AttackEnd() const { return attackEnd; }
  eng::Vec3 LastAttackDirection() const { return lastAttackDir; }

  bool FindAttack(const WorldObject& target, AttackSpot& spot);
  bool FindAttack(const WorldObject& target, eng::Vec3 d, AttackSpot& spot);
  bool DiggerWasSaved() const;

  void AttackEvent();
  void LandEvent();
  void ShakeEvent();
  void LaunchEvent();
  void CanAbortAttack();
  void DragonSleepStart();
  void CheckNearMissDragonFire(quarn::Coord coord);
  void PlayNostrilParticles();

  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnFixedStep() override;

  static void Describe(eng::TypeBuilder<Dragon>& t);

 private:
  eng::Routine DragonRoutine();
  eng::Routine AttackRoutine(AttackSpot spot);
  eng::Routine LandingClip();
  eng::Routine FireRoutine();
  eng::Routine SleepLoop();
  void EmitParticles();
  void SetTrigger(const char* name);
  bool SpotStillValid(const AttackSpot& spot) const;

  AttackSpot attackSpot;
  eng::Vec3 lastAttackDir{1, 0, 0};
  bool awake = false;
  float lastTimeOnAttackSpot = -1000;
  float attackStart = -1000;
  float attackEnd = -1000;
  quarn::Coord lastCoordOnAttackSpot = quarn::Coord::None;
  eng::RoutineHandle dragonRoutine;
  eng::RoutineHandle fireRoutine;
  eng::Ref<eng::Animator> animator;
  eng::Ref<Game> game;
  int noiseToken = 0;
};

}  // namespace quarn
