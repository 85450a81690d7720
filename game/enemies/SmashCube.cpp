/*
 * Runs a block through a repeating cycle of rest, tremble and flight. OnFixedStep starts the
 * routine when no cycle is running and the projectile is still; the routine ends by launching the
 * projectile, and OnMoveTo decides what an obstacle does to the flight and to the heading of the
 * next one.
 */
#include "game/enemies/SmashCube.hpp"

#include "engine/coro/Awaitables.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/Projectile.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

void SmashCube::OnStart() {
  WorldObject::OnStart();
  const TileMap* map = World::HasInstance() ? World::Instance().GetSection(Coord.Section) : nullptr;
  // A flipped map mirrors x only: (1,0,0) becomes (-1,0,0), while a vertical start stays as it is.
  if (map && map->Flipped) StartDirection.x = -StartDirection.x;
  direction = StartDirection;
}

void SmashCube::OnFixedStep() {
  const quarn::Projectile* p = Projectile.Get();
  if (Broken() || Disarmed || !p || shakeAndMoveRoutine.Running() || p->Moving()) return;
  shakeAndMoveRoutine = StartRoutine(ShakeAndMoveRoutine());
}

eng::Routine SmashCube::ShakeAndMoveRoutine() {
  co_await eng::Seconds(moveDelay);
  trembling = true;
  HazardContext::Play(TrembleSound);
  co_await eng::Seconds(shakeDelay);
  trembling = false;
  // Checked again because the block may have been broken or disarmed during the waits, 2.5 seconds
  // with the defaults.
  if (quarn::Projectile* p = Projectile.Get(); p && !Broken() && !Disarmed) p->Move(Acceleration(), {});
  shakeAndMoveRoutine = {};
}

bool SmashCube::OnMoveTo(eng::Vec3 dir, WorldObject* wo) {
  HazardContext::Play(ImpactSound);
  if (wo && (HazardContext::IsHeroine(wo) || Movable::IsEnemy(wo))) {
    // The blow may destroy the victim, so from here on it is reached only through the Ref.
    eng::Ref<WorldObject> ref = wo;
    wo->OnHit(dir, this, nullptr);
    WorldObject* live = ref.Get();
    if (!live || live->Broken()) return true;
  }
  direction = -direction;
  return false;
}

void SmashCube::Describe(eng::TypeBuilder<SmashCube>& t) {
  t.Name("SmashCube").Base<WorldObject>();
  t.Field("StartDirection", &SmashCube::StartDirection);
  t.Field("AccelerationMagnitude", &SmashCube::AccelerationMagnitude);
  t.Field("moveDelay", &SmashCube::moveDelay);
  t.Field("shakeDelay", &SmashCube::shakeDelay);
  t.Field("TrembleSound", &SmashCube::TrembleSound);
  t.Field("ImpactSound", &SmashCube::ImpactSound);
  t.Runtime("direction", &SmashCube::direction);
}

}  // namespace quarn
