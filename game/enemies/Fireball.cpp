/*
 * Carries one shot from firing through impact and debris to reuse. A collision, a step on it or
 * disarming leads to StartDestroy, whose routine breaks the ball, waits, and then returns it to
 * its ArrowSource or destroys it. A blow from the heroine goes to Parry instead, which cancels a
 * pending destroy and fires the same ball with her as the source. source therefore decides both
 * who is paid coins and whether the ball can be pooled.
 */
#include "game/enemies/Fireball.hpp"

#include "engine/base/Quat.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Projectile.hpp"
#include "game/mechanics/PushCube.hpp"
#include "game/world/World.hpp"

namespace quarn {

void Fireball::Fire(WorldObject* from, eng::Vec3 direction, float speed) {
  Owner().SetActive(true);
  Owner().GetTransform().SetLocalRotation(eng::Quat::LookRotation(eng::Vec3::Forward(), direction));
  source = from;
  if (from) Coord = from->Coord;
  if (quarn::Projectile* p = Projectile.Get()) {
    // No acceleration is given, only a velocity.
    p->Move({}, direction * speed);
    p->SetEnabled(true);
  }
}

bool Fireball::OnMoveTo(eng::Vec3 direction, WorldObject* wo) {
  HitOther(direction, wo);
  return false;
}

void Fireball::HitOther(eng::Vec3 direction, WorldObject* wo) {
  if (!wo) return;
  // The blow may destroy the object, so it is looked up again before it is set alight.
  eng::Ref<WorldObject> ref = wo;
  wo->OnHit(direction, this, nullptr);
  WorldObject* live = ref.Get();
  // Another projectile it meets is put out, not set on fire.
  if (live && !dynamic_cast<Fireball*>(live) && (live->Broken() || dynamic_cast<PushCube*>(live)))
    if (quarn::Breakable* b = live->Breakable.Get()) b->LightFire();
  StartDestroy();
}

void Fireball::OnSteppedOn(WorldObject*) {
  StartDestroy();
}

void Fireball::Disarm() {
  WorldObject::Disarm();
  StartDestroy();
}

void Fireball::RemoveCoord() {
  if (!World::HasInstance()) return;
  World& world = World::Instance();
  if (!world.IsCoordValid(Coord)) return;
  WorldObject* there = world.GetTile(Coord);
  // A fresh shot still shares its shooter's cell.
  if (there && there != this && dynamic_cast<ArrowSource*>(there)) return;
  if (there != this) return;
  WorldObject::RemoveCoord();
}

// Coins go to whoever fired last, so after a parry the heroine earns them. The check against this
// prevents endless recursion.
void Fireball::IncrementCoins(WorldObject* from, int coins) {
  if (WorldObject* s = source.Get(); s && s != this) s->IncrementCoins(from, coins);
}

void Fireball::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  if (HazardContext::IsHeroine(hitter)) {
    Parry(direction, *hitter);
    return;
  }
  WorldObject::OnHit(direction, hitter, medium);
  // Broken by someone else (another shot, a piston, the dragon's fire), it still goes back to its
  // shooter's pool after its debris phase rather than lying about for good.
  if (Broken()) StartDestroy();
}

void Fireball::Parry(eng::Vec3 direction, WorldObject& heroine) {
  // The routine may be running on the shooter, so it is stopped through the component that started
  // it. Left running, it would pool or destroy the ball in the middle of its new flight.
  if (destroyRoutine.Running())
    if (eng::Component* runner = destroyRunner.Get()) runner->StopRoutine(destroyRoutine);
  destroyRoutine = {};
  if (quarn::Breakable* b = Breakable.Get()) b->Unbreak();
  RemoveCoord();
  World& world = World::Instance();
  const quarn::Coord cell = world.NormalizeCoord(heroine.Coord);
  // The ball restarts one cell from her along the blow: with her at (4, 7) and a blow of (1, 0, 0)
  // it starts at (5, 7).
  Owner().GetTransform().SetPosition(
      world.GetPositionFromCoord(world.NormalizeCoord(cell + quarn::Coord(direction))));
  const quarn::Projectile* p = Projectile.Get();
  const float speed = p ? p->MoveSpeed() : 0;
  Fire(&heroine, direction, speed);
  HazardContext::Play(ParryAudio);
  // Only a purely sideways parry counts for the mission.
  if (direction.x != 0 && direction.y == 0) HazardContext::Mission(MissionType::HitBackFireball);
}

void Fireball::StartDestroy() {
  if (destroyRoutine.Running()) return;
  auto* shooter = dynamic_cast<ArrowSource*>(source.Get());
  // The routine switches the ball's object off before pooling it, so an active shooter runs it
  // instead. A parried ball has the heroine as its source, fails the cast and runs its own.
  eng::Component* runner = shooter && shooter->Owner().ActiveInTree() ? static_cast<eng::Component*>(shooter)
                                                                      : static_cast<eng::Component*>(this);
  destroyRunner = runner;
  destroyRoutine = runner->StartRoutine(DestroyRoutine());
}

eng::Routine Fireball::DestroyRoutine() {
  // On the shooter this routine can outlive the ball, so after the wait members are reached only
  // through the checked reference.
  eng::Ref<Fireball> self = this;
  if (quarn::Breakable* b = Breakable.Get()) b->Break({}, nullptr);
  if (quarn::Projectile* p = Projectile.Get()) p->Stop();
  HazardContext::Play(HitAudio);
  co_await eng::Seconds(DebrisSeconds);
  Fireball* me = self.Get();
  if (!me) co_return;
  me->destroyRoutine = {};
  auto* shooter = dynamic_cast<ArrowSource*>(me->source.Get());
  if (shooter && me->Breakable) {
    me->Owner().SetActive(false);
    me->Breakable->Unbreak();
    // A ball that the pool turns down is destroyed.
    if (!shooter->Pool(*me)) me->Owner().GetEngine().Destroy(me->Owner());
  } else {
    me->Owner().GetEngine().Destroy(me->Owner());
  }
}

void Fireball::Describe(eng::TypeBuilder<Fireball>& t) {
  t.Name("Fireball").Base<WorldObject>();
  t.Field("HitAudio", &Fireball::HitAudio);
  t.Field("ParryAudio", &Fireball::ParryAudio);
  t.Runtime("source", &Fireball::source);
}

}  // namespace quarn
