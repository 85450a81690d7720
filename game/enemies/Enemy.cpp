/*
 * Carries a grid creature through its attacks, the blows it takes and its death. Attack starts
 * AttackRoutine, which winds up, waits for the animation, strikes and may start
 * MoveOnAttackRoutine for a lunge. OnHit counts blows and starts FallBackRoutine until
 * HitResistance is reached, then hands the last blow to the base class and books the missions. The
 * routine handles double as state, read by Attacking and FallingBack, so both are cleared when
 * their work ends. A creature can break while a routine waits, so the routines check again before
 * they strike or take a cell.
 */
#include "game/enemies/Enemy.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/base/Mathx.hpp"
#include "engine/base/Tween.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/render/Renderer.hpp"
#include "game/enemies/EnemyAttackWait.hpp"
#include "game/enemies/Fireball.hpp"
#include "game/enemies/Spike.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/MechanicsLinks.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/PushCube.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
const eng::NameId kAttackRightPrepare("attackRightPrepare"), kAttackLeftPrepare("attackLeftPrepare"),
    kAttack("attack"), kCancelAttack("cancelAttack"), kRunRight("Run_Right"), kRunLeft("Run_Left"),
    kIdle("Idle");

// A killed object can still exist as a broken body, so a null check alone would not be enough.
bool Gone(const eng::Ref<WorldObject>& r) {
  WorldObject* wo = r.Get();
  return !wo || wo->Broken();
}
}  // namespace

// --- helpers ---

DiggerDamageLink& Enemy::Link() {
  // The neutral link spares callers a null check when there is no heroine.
  Digger* d = MechanicsLinks::TheDigger();
  return d ? d->DamageLink() : neutralLink;
}

WorldObject* Enemy::TileAt(quarn::Coord offset) const {
  World& world = World::Instance();
  return world.GetTile(world.NormalizeCoord(Coord + offset));
}

bool Enemy::InTutorialSection() const {
  if (!World::HasInstance()) return false;
  TileMap* map = World::Instance().GetSection(Coord.Section);
  return map && map->IsTutorial;
}

eng::Animator* Enemy::Animator() const {
  return animator.Get();
}

bool Enemy::AnimatorActive() const {
  eng::Animator* a = animator.Get();
  return a && a->ActiveAndEnabled();
}

void Enemy::SetAnimFloat(eng::NameId name, float value) {
  if (AnimatorActive()) animator->SetFloat(name, value);
}

void Enemy::SetAnimTrigger(eng::NameId name) {
  if (eng::Animator* a = animator.Get()) a->SetTrigger(name);
}

void Enemy::Play(const eng::Ref<DiggerSound>& sound) {
  if (DiggerSound* s = sound.Get()) s->Play();
}

void Enemy::Play(const eng::Ref<eng::ParticleEmitter>& effect) {
  if (eng::ParticleEmitter* p = effect.Get()) p->Play();
}

void Enemy::StartFade(float timeScale, float pitch, float length) {
  // Run by the heroine: a creature that dies of the blow must not leave time stopped half way.
  Digger* d = MechanicsLinks::TheDigger();
  Component& runner = d && d->Owner().ActiveInTree() ? static_cast<Component&>(*d) : *this;
  runner.StartRoutine(Link().FadeTime(timeScale, pitch, length));
}

void Enemy::ShowOnAttack(bool show) {
  for (auto& r : EnableOnAttack)
    if (eng::Renderer* renderer = r.Get()) renderer->SetEnabled(show);
}

void Enemy::SetWalkerEnabled(bool on) {
  if (quarn::Walker* w = Walker.Get()) w->SetEnabled(on);
}

// --- lifecycle ---

void Enemy::OnCreate() {
  WorldObject::OnCreate();
  animator = Owner().GetInChildren<eng::Animator>(eng::IncludeInactive::Yes);
}

void Enemy::OnStart() {
  ShowOnAttack(false);
  // Zero means no hook is attached yet, so a repeated start does not add a second one.
  if (eng::Animator* a = animator.Get(); a && attackWaitHook == 0)
    attackWaitHook = EnemyAttackWait::Attach(*a);
}

// --- attacks ---

void Enemy::Attack(eng::Vec3 direction, WorldObject* target) {
  // Only exactly Right picks the right-hand wind-up; any other direction, up and down included,
  // uses the left one.
  Attack(direction, target, direction == eng::Vec3::Right() ? kAttackRightPrepare : kAttackLeftPrepare);
}

void Enemy::Attack(eng::Vec3 direction, WorldObject* target, eng::NameId trigger) {
  if (Attacking() || !target) return;
  // The target's cell is fixed here. The strike compares against it later, so a target that has
  // left the cell by then is not hit.
  attackRoutine = StartRoutine(AttackRoutine(direction, target, target->Coord, trigger));
}

void Enemy::CancelAttack() {
  if (!Attacking()) return;
  if (eng::Animator* a = animator.Get()) {
    // A trigger stays set until the animator consumes it; one left over would start a wind-up or
    // strike after the cancel.
    a->ResetTrigger(kAttackRightPrepare);
    a->ResetTrigger(kAttackLeftPrepare);
    a->ResetTrigger(kAttack);
  }
  SetAnimTrigger(kCancelAttack);
  // Stopping the routine skips its own clean-up, so the handle and the attack renderers are reset
  // here. A lunge under way sees Attacking turn false and ends by itself.
  StopRoutine(attackRoutine);
  attackRoutine = {};
  ShowOnAttack(false);
}

bool Enemy::ShouldAttack(WorldObject* wo) {
  if (FallingBack() || !wo) return false;
  return dynamic_cast<Digger*>(wo) || Movable::IsCoin(wo) || Movable::IsEnemy(wo) || Movable::IsChicken(wo);
}

eng::Routine Enemy::AttackRoutine(eng::Vec3 direction, eng::Ref<WorldObject> target, quarn::Coord targetCoord,
                                  eng::NameId trigger) {
  ShowOnAttack(true);
  const quarn::Coord myCoord = Coord;
  Play(PrepareAttackAudio);
  // A cancel left over from an attack that never wound up must not cut this one short.
  if (eng::Animator* a = animator.Get()) a->ResetTrigger(kCancelAttack);
  SetAnimTrigger(trigger);
  co_await eng::Until([this] { return !animator.Get() || AttackWaitState; });
  // The strike is held while the target is still in motion within its cell.
  auto targetInMotion = [&] {
    WorldObject* t = target.Get();
    if (!t || !t->Walker) return false;
    quarn::Walker& w = *t->Walker;
    // Leaving either cell also ends the wait. The strike animation still plays, but the blow
    // misses unless both are back in their cells when the hit is due.
    return (!w.IsGrounded || w.Velocity.x != 0) && Coord == myCoord && t->Coord == targetCoord;
  };
  while (targetInMotion()) co_await eng::NextFrame{};
  // Time fades down to 5% of its speed here; OnHit fades it back to 1 when the creature is struck.
  if (InTutorialSection() && !Link().TutorialComplete()) StartFade(0.05f, 0.5f, 0.1f);
  SetAnimTrigger(kAttack);
  Play(AttackAudio);
  // The lunge runs alongside the hit delay below, and only if the target still stands in the
  // neighbouring cell.
  if (target && TileAt(quarn::Coord(direction)) == target.Get()) StartRoutine(MoveOnAttackRoutine(direction));
  co_await eng::Seconds(AttackHitDelay);
  Play(AfterAttackAudio);
  if (trigger == kAttackLeftPrepare) Play(ParticlesHitLeft);
  if (trigger == kAttackRightPrepare) Play(ParticlesHitRight);
  quarn::Walker* w = Walker.Get();
  WorldObject* t = target.Get();
  // The delay gave both sides time to move or die, so everything is tested again. A creature
  // without a walker counts as grounded.
  if ((!w || w->IsGrounded) && Coord == myCoord && t && t->Coord == targetCoord && !Broken()) {
    t->OnHit(direction, this, nullptr);
    // Into the cell of what it killed, once that cell is free.
    if (Gone(target) && MoveOnAttack > 0 && !World::Instance().GetTile(targetCoord)) MoveCoord(targetCoord);
  }
  // The handle stays set until the animation is back in a run or idle state, which keeps Attack
  // from starting a new one during the recovery.
  co_await eng::While([this] {
    eng::Animator* a = animator.Get();
    return a && !(a->CurrentStateIs(kRunRight) || a->CurrentStateIs(kRunLeft) || a->CurrentStateIs(kIdle));
  });
  if (eng::ParticleEmitter* p = ParticlesHitLeft.Get()) p->SetEmitting(false);
  if (eng::ParticleEmitter* p = ParticlesHitRight.Get()) p->SetEmitting(false);
  ShowOnAttack(false);
  attackRoutine = {};
}

eng::Routine Enemy::MoveOnAttackRoutine(eng::Vec3 direction) {
  if (MoveOnAttack == 0) co_return;
  SetWalkerEnabled(false);
  eng::Transform& tr = Owner().GetTransform();
  eng::Vec3 start = tr.Position();
  // MoveOnAttack is a distance along the attack: 1 takes a creature at x = 4 striking right to x =
  // 5, and a negative value moves it away from the target.
  eng::Vec3 end = start + direction * static_cast<float>(MoveOnAttack);
  float t0 = eng::Time::Now();
  // With the default MoveOnAttackTime of 0 the loop body never runs, so nothing is divided by zero
  // and the creature goes straight to the end position.
  while (Attacking() && eng::Time::Now() - t0 < MoveOnAttackTime) {
    tr.SetPosition(
        eng::Vec3::Lerp(start, end, eng::Tween::CubicInOut01((eng::Time::Now() - t0) / MoveOnAttackTime)));
    co_await eng::NextFrame{};
  }
  if (!Broken()) SetWalkerEnabled(true);
  // A cancelled lunge stays where it stopped and keeps its cell.
  if (!Attacking()) co_return;
  tr.SetPosition(end);
  World& world = World::Instance();
  TileMap* map = world.GetSection(Coord.Section);
  if (!map) co_return;
  quarn::Coord c = map->GetCoordFromLocalPosition(map->Owner().GetTransform().InverseTransformPoint(end));
  // An occupied cell, such as that of a target that survived, is not taken, and Coord stays as it
  // was.
  if (world.IsCoordValid(c) && !world.GetTile(c) && !Broken()) MoveCoord(c);
}

eng::Routine Enemy::FallBackRoutine(eng::Vec3 direction) {
  SetWalkerEnabled(false);
  // The blow that did not kill shows: the creature flashes before it is knocked away.
  if (quarn::Breakable* b = Owner().Get<quarn::Breakable>(); b && b->BeginFlash()) {
    co_await eng::Frames(b->FlashFrames);
    b->EndFlash();
  }
  // Killed by a second blow while it flashed: the body goes as a ragdoll, not one cell back.
  if (Broken()) {
    fallbackRoutine = {};
    co_return;
  }
  CancelAttack();
  World& world = World::Instance();
  eng::Transform& tr = Owner().GetTransform();
  eng::Vec3 start = world.GetPositionFromCoord(Coord);
  quarn::Coord c = world.GetCoordFromPosition(tr.Position() + direction);
  if (world.IsCoordValid(c) && !world.GetTile(c)) {
    eng::Vec3 end = world.GetPositionFromCoord(c);
    // The new cell is taken before the slide starts, so nothing else can claim it while the body
    // is still on its way.
    MoveCoord(c);
    float t0 = eng::Time::Now();
    while (eng::Time::Now() - t0 < FallBackTime && !Broken()) {
      tr.SetPosition(
          eng::Vec3::Lerp(start, end, eng::Tween::CubicInOut01((eng::Time::Now() - t0) / FallBackTime)));
      co_await eng::NextFrame{};
    }
    if (!Broken()) tr.SetPosition(end);
  } else {
    // With no free cell behind it the creature stays put, but FallingBack lasts just as long as
    // for a real knockback.
    co_await eng::Seconds(FallBackTime);
  }
  if (!Broken()) SetWalkerEnabled(true);
  fallbackRoutine = {};
}

// --- world object ---

void Enemy::MoveCoord(quarn::Coord newCoord) {
  if (Broken()) return;
  WorldObject::MoveCoord(newCoord);
}

void Enemy::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  if (Broken()) return;
  DiggerDamageLink& link = Link();
  if (InTutorialSection() && !link.TutorialComplete()) StartFade(1, 1, 0.2f);
  // With HitResistance 3, blows one and two knock the creature back and the third goes on below.
  // Blows that land during a knockback still count but do not restart it.
  if (++hitCount < HitResistance) {
    // Off screen (its section not active yet) the blow counts but nothing is there to watch it reel.
    if (!FallingBack() && Owner().ActiveInTree()) fallbackRoutine = StartRoutine(FallBackRoutine(direction));
    return;
  }
  CancelAttack();
  WorldObject::OnHit(direction, hitter, medium);
  // A creature worth 21 coins gets the high effect and one worth 20 the low; the low one also
  // stands in when no high effect is set.
  if (Coins > 20 && HighCoinsHitEffect)
    Play(HighCoinsHitEffect);
  else
    Play(LowCoinsHitEffect);
  // A pushed cube's blows count for whoever pushed it.
  auto* pushed = dynamic_cast<PushCube*>(hitter);
  Digger* pusher = pushed ? dynamic_cast<Digger*>(pushed->RedirectCoins.Get()) : nullptr;
  Digger* digger = dynamic_cast<Digger*>(hitter);
  // A projectile she sent back kills in her name.
  auto* shot = dynamic_cast<Fireball*>(hitter);
  Digger* shooter = shot ? dynamic_cast<Digger*>(shot->Source()) : nullptr;
  if (Digger* credited = digger ? digger : (pusher ? pusher : shooter)) {
    // Kills that trace back to no heroine, such as those by another creature, skip this block.
    link.DiggerKilledEnemy(*this);
    link.UpdateMission(MissionType::KillEnemy);
    if (credited->PowerUpFromGift) link.UpdateMission(MissionType::KillEnemyWithGiftBox);
  }
  // The missions below depend on the cause of death and need both sides on screen; the kill booked
  // above does not.
  if (!hitter || !OnScreen() || !hitter->OnScreen()) return;
  // The first branch that matches wins, so one death counts toward a single cause.
  if (shot) {
    link.UpdateMission(MissionType::KillEnemyWithFireball);
  } else if (dynamic_cast<Spike*>(hitter)) {
    link.UpdateMission(MissionType::KillEnemyWithSpike);
  } else if (Movable::IsEnemy(hitter)) {
    link.UpdateMission(MissionType::LetThemDoTheWork);
  } else if ((dynamic_cast<PushCube*>(medium) && digger) || pusher) {
    // Reached either when she strikes through a cube, passed as the medium, or when the cube
    // itself is the hitter and its RedirectCoins names her.
    link.UpdateMission(MissionType::RunOverEnemy);
    link.CountLevelKill();
  }
}

void Enemy::OnSteppedOn(WorldObject* stepper) {
  if (FallingBack() || Broken()) return;
  // The blows below may destroy the stepper, so it is read through the ref afterwards and not
  // through the bare pointer.
  eng::Ref<WorldObject> ref = stepper;
  if (IsHitBySteppedOn) {
    OnHit(eng::Vec3::Down(), stepper, nullptr);
    if (!stepper) return;
  } else {
    if (!stepper) return;
    // Here the stepper is hurt first, and the creature takes a blow only if the stepper survives.
    stepper->OnHit(eng::Vec3::Up(), this, nullptr);
    if (Gone(ref)) return;
    OnHit(eng::Vec3::Down(), stepper, nullptr);
  }
  if (dynamic_cast<Digger*>(ref.Get())) Link().UpdateMission(MissionType::StepOnEnemy);
}

void Enemy::OnGrounded() {
  WorldObject* wo = TileAt(quarn::Coord::Down);
  // Landing on something it would attack counts as a blow from above, with no wind-up.
  if (ShouldAttack(wo)) wo->OnHit(eng::Vec3::Down(), this, nullptr);
}

void Enemy::Disarm() {
  WorldObject::Disarm();
  CancelAttack();
  // Goes straight to the Breakable, past OnHit, so HitResistance is ignored and no kill or mission
  // is booked.
  if (quarn::Breakable* b = Breakable.Get(); b && !b->IsBroken()) b->Break(eng::Vec3::Up(), nullptr);
}

void Enemy::IncrementCoins(WorldObject* source, int coins) {
  // Coins are paid only while the creature is on screen; otherwise the call does nothing.
  if (OnScreen()) WorldObject::IncrementCoins(source, coins);
}

void Enemy::Describe(eng::TypeBuilder<Enemy>& t) {
  t.Name("Enemy").Base<WorldObject>();
  t.Field("AttackHitDelay", &Enemy::AttackHitDelay);
  t.Field("MoveOnAttack", &Enemy::MoveOnAttack);
  t.Field("MoveOnAttackTime", &Enemy::MoveOnAttackTime);
  t.Field("AttackAudio", &Enemy::AttackAudio);
  t.Field("PrepareAttackAudio", &Enemy::PrepareAttackAudio);
  t.Field("AfterAttackAudio", &Enemy::AfterAttackAudio);
  t.Runtime("AttackWaitState", &Enemy::AttackWaitState);
  t.Field("ParticlesHitRight", &Enemy::ParticlesHitRight);
  t.Field("ParticlesHitLeft", &Enemy::ParticlesHitLeft);
  t.Field("LowCoinsHitEffect", &Enemy::LowCoinsHitEffect);
  t.Field("HighCoinsHitEffect", &Enemy::HighCoinsHitEffect);
  t.Field("EnableOnAttack", &Enemy::EnableOnAttack);
  t.Field("IsHitBySteppedOn", &Enemy::IsHitBySteppedOn);
  t.Field("HitResistance", &Enemy::HitResistance);
  t.Runtime("hitCount", &Enemy::hitCount);
  t.Field("FallBackTime", &Enemy::FallBackTime);
}

}  // namespace quarn
