/*
 * Each fixed step walks the creature along its heading and then scans ahead; a find hands over to
 * the attack routine, which switches the walker off and moves the transform itself. Patrol and
 * scan share direction, which is flipped at obstacles and before gaps. The walker has to be
 * switched on again after the lunge for the patrol to resume.
 */
#include "game/enemies/EnemyDash.hpp"

#include <cmath>

#include "engine/base/Mathx.hpp"
#include "engine/base/Tween.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/enemies/EnemyMotion.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
const eng::NameId kDirection("direction");
}  // namespace

// Probes nearest first: with DashRange 2 and dir (-1, 0, 0) it tries the offsets -1 and -2 in x.
// target is null whenever this returns false.
bool EnemyDash::ShouldAttack(eng::Vec3 dir, WorldObject*& target) {
  target = nullptr;
  if (dir.y != 0 || dir.x == 0) return false;
  for (int k = 1; k <= DashRange; ++k) {
    WorldObject* wo = TileAt(quarn::Coord(dir * static_cast<float>(k)));
    if (Enemy::ShouldAttack(wo)) {
      target = wo;
      return true;
    }
  }
  return false;
}

void EnemyDash::OnStart() {
  Enemy::OnStart();
  direction = EnemyMotion::RandomSide();
  startTime = EnemyMotion::RandomStartTime();
}

void EnemyDash::OnFixedStep() {
  quarn::Walker* w = Walker.Get();
  if (!w || !World::HasInstance() || !World::Instance().Ready || eng::Time::Now() < startTime) return;
  if (!Attacking()) {
    w->Move(direction);
    SetAnimFloat(kDirection, EnemyMotion::Braking(*w) ? -direction.x : direction.x);
  }
  WorldObject* target = nullptr;
  if (ShouldAttack(direction, target)) Attack(direction, target);
}

// Keeps the heading when the blocker is something to attack, because the scan in the fixed step
// only looks along direction and would lose it after a turn.
bool EnemyDash::OnMoveTo(eng::Vec3 dir, WorldObject* wo) {
  if (!Enemy::ShouldAttack(wo)) direction = -direction;
  (void)dir;
  return false;
}

void EnemyDash::StoppedBeforeFall() {
  direction = -direction;
}

eng::Routine EnemyDash::AttackRoutine(eng::Vec3 dir, eng::Ref<WorldObject> target, quarn::Coord targetCoord,
                                      eng::NameId trigger) {
  (void)targetCoord;
  (void)trigger;
  quarn::Walker* w = Walker.Get();
  eng::Transform& tr = Owner().GetTransform();
  eng::Vec3 end = tr.Position();
  // Only x comes from the target, so the lunge stays at the creature's own height. The end point
  // is fixed here, before the crouch, and does not follow a target that moves later.
  if (WorldObject* t = target.Get()) end.x = t->Owner().GetTransform().Position().x;
  if (w) {
    w->Stop();
    while (w->Moving()) co_await eng::NextFrame{};
  }
  SetWalkerEnabled(false);
  co_await eng::Seconds(DashDelay);
  World& world = World::Instance();
  eng::Vec3 start = tr.Position();
  float t0 = eng::Time::Now();
  auto gone = [&] { return Broken() || !target || target->Broken(); };
  while (eng::Time::Now() - t0 < DashTime && !Broken()) {
    tr.SetPosition(eng::Vec3::Lerp(start, end, eng::Tween::CubicInOut01((eng::Time::Now() - t0) / DashTime)));
    quarn::Coord c = world.GetCoordFromPosition(tr.Position());
    if (!gone()) {
      if (c == target->Coord)
        target->OnHit(dir, this, nullptr);
      else if (world.IsCoordValid(c) && !world.GetTile(c))
        MoveCoord(c);
    }
    co_await eng::NextFrame{};
  }
  if (!Broken()) SetWalkerEnabled(true);
  attackRoutine = {};
}

void EnemyDash::Describe(eng::TypeBuilder<EnemyDash>& t) {
  t.Name("EnemyDash").Base<Enemy>();
  t.Field("DashRange", &EnemyDash::DashRange);
  t.Field("DashDelay", &EnemyDash::DashDelay);
  t.Field("DashTime", &EnemyDash::DashTime);
  t.Runtime("direction", &EnemyDash::direction);
  t.Runtime("startTime", &EnemyDash::startTime);
}

}  // namespace quarn
