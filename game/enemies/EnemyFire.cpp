/*
 * Steers a flyer back and forth and halts it for attacks. Each fixed step looks for a target first
 * and flies on just when no attack is running; a blocked move reverses direction unless the
 * blocker is a target. AttackRoutine wraps the base attack, switching the flyer off before it and
 * on again after it.
 */
#include "game/enemies/EnemyFire.hpp"

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/enemies/EnemyMotion.hpp"
#include "game/mechanics/Flyer.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
const eng::NameId kDirection("direction");
}  // namespace

void EnemyFire::OnCreate() {
  Enemy::OnCreate();
  // A flyer that was assigned beforehand is kept; otherwise the one on the own object is used.
  if (!Flyer.WasSet()) Flyer = Owner().Get<quarn::Flyer>();
}

void EnemyFire::OnStart() {
  Enemy::OnStart();
  direction = EnemyMotion::RandomSide();
  startTime = EnemyMotion::RandomStartTime();
}

void EnemyFire::Initialize() {
  WorldObject::Initialize();
  if (quarn::Flyer* f = Flyer.Get()) f->Initialize();
}

bool EnemyFire::ShouldAttack(eng::Vec3 dir, WorldObject*& target) {
  // The target is filled in even when the answer is no, so callers must go by the return value.
  target = TileAt(quarn::Coord(dir));
  if (Attacking()) return false;
  if (dir.y != 0) return Enemy::ShouldAttack(target);
  if (FallingBack() || !target) return false;
  return Movable::IsCoin(target) || Movable::IsEnemy(target);
}

void EnemyFire::OnFixedStep() {
  quarn::Flyer* f = Flyer.Get();
  if (!f || !World::HasInstance() || !World::Instance().Ready || eng::Time::Now() < startTime) return;
  WorldObject* target = nullptr;
  // Diagonally below has priority; the level cell is tested, and target overwritten, just when
  // that fails.
  bool found = ShouldAttack(direction + eng::Vec3::Down(), target) || ShouldAttack(direction, target);
  // The attack gets the level direction even for a target diagonally below.
  if (found) Attack(direction, target);
  if (Attacking()) return;
  f->Move(direction);
  SetAnimFloat(kDirection, EnemyMotion::Braking(*f) && !found ? -direction.x : direction.x);
}

bool EnemyFire::OnMoveTo(eng::Vec3 dir, WorldObject* wo) {
  (void)wo;
  WorldObject* target = nullptr;
  if (!ShouldAttack(dir, target)) direction = -direction;
  return false;
}

eng::Routine EnemyFire::AttackRoutine(eng::Vec3 dir, eng::Ref<WorldObject> target, quarn::Coord targetCoord,
                                      eng::NameId trigger) {
  if (quarn::Flyer* f = Flyer.Get()) {
    f->Stop();
    while (f->Moving()) co_await eng::NextFrame{};
    f->SetEnabled(false);
  }
  // The base attack starts after the flyer has come to rest, as its strike lands only if the
  // creature has not moved.
  co_await Enemy::AttackRoutine(dir, target, targetCoord, trigger);
  // The flyer is fetched anew after the wait, and a broken creature's flyer stays off.
  if (quarn::Flyer* f = Flyer.Get(); f && !Broken()) f->SetEnabled(true);
}

void EnemyFire::Describe(eng::TypeBuilder<EnemyFire>& t) {
  t.Name("EnemyFire").Base<Enemy>();
  t.Field("Flyer", &EnemyFire::Flyer);
  t.Runtime("direction", &EnemyFire::direction);
  t.Runtime("startTime", &EnemyFire::startTime);
}

}  // namespace quarn
