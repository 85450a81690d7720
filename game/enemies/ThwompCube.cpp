/*
 * Drives the base of a crusher piston: a fixed-step clock starts one routine that trembles and
 * launches the head, and that routine starts a second one that folds the head back. The two
 * routine handles double as the busy state that holds off the next beat. Initialize has to run
 * first, since it makes the head and sets the direction both routines use. A strike on the head or
 * a disarm cuts the cycle short by stopping routines.
 */
#include "game/enemies/ThwompCube.hpp"

#include <cmath>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/base/Quat.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/enemies/Thwomp.hpp"
#include "game/mechanics/Projectile.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

Thwomp* ThwompCube::Head() const {
  return thwomp.Get();
}

void ThwompCube::Initialize() {
  WorldObject::Initialize();
  // The flag keeps a second Initialize from mirroring Direction back. It stays unset while no
  // World exists, which leaves the check to a later call.
  if (!mirrored && World::HasInstance()) {
    TileMap* map = World::Instance().GetSection(Coord.Section);
    if (map && map->Flipped) Direction.x = -Direction.x;
    mirrored = true;
  }
  // Launches use this copy, so a change to Direction takes effect only at the next Initialize.
  direction = Direction;
  // The head is made once; a repeated Initialize reuses it and only places and configures it
  // again.
  if (!thwomp && ThwompTemplate) {
    eng::SceneObject& head = eng::Instantiate(*ThwompTemplate.Get(), &Owner(), false);
    thwomp = head.Get<Thwomp>();
  }
  Thwomp* head = thwomp.Get();
  if (!head) return;
  head->Coord = Coord;
  head->Owner().GetTransform().SetPosition(Owner().GetTransform().Position());
  head->Source = this;
  head->MaxLength = MaxLength;
  head->Initialize();
  // The head's top faces back toward the base.
  head->Owner().GetTransform().SetLocalRotation(eng::Quat::LookRotation(eng::Vec3::Forward(), -direction));
}

void ThwompCube::OnFixedStep() {
  if (Broken() || Disarmed || !thwomp || Busy() || Period <= 0) return;
  // The first step after each multiple of Period past Offset; before Offset there is no beat yet.
  const float phase = std::fmod(eng::Time::FixedNow() - Offset, Period);
  // With Period 1.5, Offset 0 and a step of 0.02, time 3.01 gives phase 0.01 and fires, while 3.03
  // gives 0.03 and does not.
  if (phase >= 0 && eng::Time::FixedDelta() > phase) fireRoutine = StartRoutine(FireRoutine());
}

eng::Routine ThwompCube::FireRoutine() {
  trembling = true;
  trembleStart = eng::Time::Now();
  HazardContext::Play(TrembleSound);
  if (eng::ClipPlayer* shake = ShakeAnimation.Get()) shake->Play();
  co_await eng::Seconds(ShakeTime + AfterShakeTime);
  co_await eng::FixedStep{};
  trembling = false;
  Thwomp* head = thwomp.Get();
  if (!head) co_return;
  head->Fire(direction, AccelerationMagnitude);
  HazardContext::Play(SwingSound);
  // Taken at the launch, so the flight counts towards RetreatDelay: with 0.5, a flight of 0.3
  // leaves 0.2 to wait and one of 0.7 leaves nothing.
  const float start = eng::Time::Now();
  co_await eng::FixedStep{};
  while (head->Moving()) co_await eng::FixedStep{};
  HazardContext::Stop(SwingSound);
  HazardContext::Play(ImpactSound);
  while (eng::Time::Now() < start + RetreatDelay) co_await eng::FixedStep{};
  // Started before this routine ends, so Busy has no gap in which a new beat could slip in.
  retreatRoutine = StartRoutine(RetreatRoutine());
}

eng::Routine ThwompCube::RetreatRoutine() {
  HazardContext::Play(FoldSound);
  Thwomp* head = thwomp.Get();
  if (!head) co_return;
  if (quarn::Projectile* p = head->Projectile.Get()) p->Stop();
  co_await eng::FixedStep{};
  head->Retreat(-direction, AccelerationMagnitude);
  while (head->Moving()) co_await eng::FixedStep{};
}

void ThwompCube::Retreat() {
  // Stopped so that it cannot start a fold of its own later. A fold already running is left alone,
  // so a second strike does not restart it.
  if (fireRoutine.Running()) StopRoutine(fireRoutine);
  fireRoutine = {};
  trembling = false;
  if (!retreatRoutine.Running()) retreatRoutine = StartRoutine(RetreatRoutine());
}

void ThwompCube::Disarm() {
  WorldObject::Disarm();
  if (fireRoutine.Running()) StopRoutine(fireRoutine);
  if (retreatRoutine.Running()) StopRoutine(retreatRoutine);
  trembling = false;
  if (Thwomp* head = thwomp.Get()) head->Disarm();
}

void ThwompCube::Describe(eng::TypeBuilder<ThwompCube>& t) {
  t.Name("ThwompCube").Base<WorldObject>();
  t.Field("Direction", &ThwompCube::Direction);
  t.Field("AccelerationMagnitude", &ThwompCube::AccelerationMagnitude);
  t.Field("ShakeTime", &ThwompCube::ShakeTime);
  t.Field("AfterShakeTime", &ThwompCube::AfterShakeTime);
  t.Field("RetreatDelay", &ThwompCube::RetreatDelay);
  t.Field("Period", &ThwompCube::Period);
  t.Field("Offset", &ThwompCube::Offset);
  t.Field("MaxLength", &ThwompCube::MaxLength);
  t.Field("TrembleSound", &ThwompCube::TrembleSound);
  t.Field("SwingSound", &ThwompCube::SwingSound);
  t.Field("ImpactSound", &ThwompCube::ImpactSound);
  t.Field("FoldSound", &ThwompCube::FoldSound);
  t.Field("ThwompTemplate", &ThwompCube::ThwompTemplate);
  t.Field("ShakeAnimation", &ThwompCube::ShakeAnimation);
  t.Runtime("direction", &ThwompCube::direction);
  t.Runtime("thwomp", &ThwompCube::thwomp);
}

}  // namespace quarn
