/*
 * Keeps a walker moving in one direction until something blocks it or a gap opens, then reverses
 * or attacks. The movement callbacks change direction, and the next fixed step passes it to the
 * walker. The field startTime gates all of this: it delays the first move and later serves as the
 * pause after being stepped on.
 */
#include "game/enemies/EnemyPatrol.hpp"

#include "engine/loop/Time.hpp"
#include "game/enemies/EnemyMotion.hpp"
#include "game/mechanics/Walker.hpp"

namespace quarn {

namespace {
const eng::NameId kDirection("direction"), kSteppedOn("steppedOn");
constexpr float kSteppedOnPause = 0.6f;
}  // namespace

void EnemyPatrol::OnStart() {
  Enemy::OnStart();
  direction = EnemyMotion::RandomSide();
  startTime = EnemyMotion::RandomStartTime();
}

void EnemyPatrol::OnFixedStep() {
  quarn::Walker* w = Walker.Get();
  if (!w || eng::Time::Now() < startTime) return;
  if (!Attacking()) {
    w->Move(direction);
    // It looks back when it is about to turn, but not when the last blocker is something to attack
    // or while it is being knocked back.
    bool looksBack = EnemyMotion::Braking(*w) && !ShouldAttack(lastBlocker.Get()) && !FallingBack();
    SetAnimFloat(kDirection, looksBack ? -direction.x : direction.x);
  }
  EnemyMotion::Loop(RunAudio.Get(), w->Velocity.x != 0);
}

bool EnemyPatrol::OnMoveTo(eng::Vec3 dir, WorldObject* wo) {
  lastBlocker = wo;
  if (ShouldAttack(wo))
    Attack(dir, wo);
  else
    direction = -direction;
  return false;
}

void EnemyPatrol::StoppedBeforeFall() {
  direction = -direction;
}

void EnemyPatrol::OnSteppedOn(WorldObject* stepper) {
  // Walking over it does not count.
  if (stepper && stepper->Walker && stepper->Walker->Velocity.x != 0) return;
  Enemy::OnSteppedOn(stepper);
  // The pause is for a creature that takes no harm from being stepped on and is still whole after
  // the base handling.
  if (IsHitBySteppedOn || Broken()) return;
  SetAnimTrigger(kSteppedOn);
  if (quarn::Walker* w = Walker.Get()) w->Stop();
  // Moving the start time 0.6 s ahead makes OnFixedStep return early until then.
  startTime = eng::Time::Now() + kSteppedOnPause;
}

void EnemyPatrol::OnHit(eng::Vec3 dir, WorldObject* hitter, WorldObject* medium) {
  Enemy::OnHit(dir, hitter, medium);
  if (DiggerSound* s = RunAudio.Get()) s->Stop();
}

void EnemyPatrol::Describe(eng::TypeBuilder<EnemyPatrol>& t) {
  t.Name("EnemyPatrol").Base<Enemy>();
  t.Field("RunAudio", &EnemyPatrol::RunAudio);
  t.Runtime("direction", &EnemyPatrol::direction);
  t.Runtime("startTime", &EnemyPatrol::startTime);
}

}  // namespace quarn
