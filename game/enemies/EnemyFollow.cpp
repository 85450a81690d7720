/*
 * Runs a walker after the heroine once she has come low enough to wake it. OnFixedStep is the
 * centre: it wakes, stops or chases, then matches the two sound loops to the walker's velocity.
 * OnMoveTo reports obstacles and either attacks them or sets the direction lock, which Chase reads
 * in later steps. Waking is one-way: no method here sets asleep back to true.
 */
#include "game/enemies/EnemyFollow.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "game/enemies/EnemyMotion.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/DiggerDamageLink.hpp"
#include "game/mechanics/MechanicsLinks.hpp"
#include "game/mechanics/Walker.hpp"

namespace quarn {

namespace {
const eng::NameId kDirection("direction"), kAsleep("asleep"), kAttackRightPrepare("attackRightPrepare"),
    kAttackLeftPrepare("attackLeftPrepare");
}  // namespace

void EnemyFollow::OnStart() {
  Enemy::OnStart();
  if (AnimatorActive()) Animator()->SetBool(kAsleep, asleep);
}

void EnemyFollow::OnFixedStep() {
  quarn::Walker* w = Walker.Get();
  // During an attack the whole step is skipped, including the sound loops.
  if (!w || Attacking()) return;
  Digger* heroine = MechanicsLinks::TheDigger();
  if (asleep && heroine) WakeUpIfNear(*heroine);
  if (asleep || !heroine) {
    w->Stop();
  } else {
    Chase(*heroine);
  }
  EnemyMotion::Loop(RunAudio.Get(), !asleep && w->Velocity.x != 0);
  EnemyMotion::Loop(FallingAudio.Get(), !asleep && w->Velocity.y < -0.5f);
}

void EnemyFollow::WakeUpIfNear(const WorldObject& heroine) {
  float y = Owner().GetTransform().Position().y;
  // The margin is half a unit: at height 3 the creature wakes for a heroine at 3.4 but not for one
  // at 3.5 or above.
  if (heroine.Owner().GetTransform().Position().y >= y + 0.5f) return;
  asleep = false;
  if (AnimatorActive()) Animator()->SetBool(kAsleep, false);
}

void EnemyFollow::Chase(const WorldObject& heroine) {
  // Relies on OnFixedStep having checked that the walker exists.
  quarn::Walker& w = *Walker;
  eng::Vec3 own = Owner().GetTransform().Position();
  eng::Vec3 dir =
      heroine.Owner().GetTransform().Position().x > own.x ? eng::Vec3::Right() : eng::Vec3::Left();
  // Blocked on the right at height 3, it keeps going left between 2.5 and 3.5 even if she is to
  // the right, which stops it from pushing at the wall. The initial height of -100 leaves the lock
  // off at ordinary heights.
  if (std::fabs(own.y - yLockDirection) <= 0.5f) dir = lockDirection;
  w.Move(dir);
  if (w.Direction.x != 0) SetAnimFloat(kDirection, w.Direction.x);
  WorldObject* below = TileAt(quarn::Coord::Down);
  if (!ShouldAttack(below)) return;
  // The strike goes straight down, so the walking side is kept to pick the left or right wind-up.
  float x = w.Direction.x;
  w.Stop();
  Attack(eng::Vec3::Down(), below, x > 0 ? kAttackRightPrepare : kAttackLeftPrepare);
}

bool EnemyFollow::OnMoveTo(eng::Vec3 direction, WorldObject* wo) {
  if (ShouldAttack(wo)) {
    Attack(direction, wo);
  } else {
    yLockDirection = Owner().GetTransform().Position().y;
    lockDirection = -direction;
  }
  return false;
}

void EnemyFollow::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  Enemy::OnHit(direction, hitter, medium);
  if (DiggerSound* s = RunAudio.Get()) s->Stop();
  if (DiggerSound* s = FallingAudio.Get()) s->Stop();
  // The mission counts a blow from the heroine whose direction points upward.
  if (dynamic_cast<Digger*>(hitter) && direction.y > 0.5f)
    Link().UpdateMission(MissionType::HitFallingWildPig);
}

void EnemyFollow::Describe(eng::TypeBuilder<EnemyFollow>& t) {
  t.Name("EnemyFollow").Base<Enemy>();
  t.Field("RunAudio", &EnemyFollow::RunAudio);
  t.Field("FallingAudio", &EnemyFollow::FallingAudio);
  t.Field("asleep", &EnemyFollow::asleep);
  t.Runtime("lockDirection", &EnemyFollow::lockDirection);
  t.Runtime("yLockDirection", &EnemyFollow::yLockDirection);
}

}  // namespace quarn
