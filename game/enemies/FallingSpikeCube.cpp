/*
 * Watches the column below and, once triggered, runs a routine that trembles, waits and then hands
 * the block to its Projectile; what it meets on the way comes back through OnMoveTo. falling is
 * raised once and not lowered here, so a block goes off a single time.
 */
#include "game/enemies/FallingSpikeCube.hpp"

#include "engine/coro/Awaitables.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/Projectile.hpp"
#include "game/world/World.hpp"

namespace quarn {

void FallingSpikeCube::OnFixedStep() {
  if (Broken() || falling || Disarmed || !World::HasInstance() || !World::Instance().Ready) return;
  if (Triggered()) StartRoutine(TrembleAndFallRoutine());
}

// The first object found decides: a wall 3 cells down hides a heroine 5 cells down. The loop stops
// short of MaxRange, so the default 25 looks at 24 cells, and leaving the grid before finding
// anything does not trigger.
bool FallingSpikeCube::Triggered() const {
  World& world = World::Instance();
  for (int i = 1; i < MaxRange; ++i) {
    const quarn::Coord c = world.NormalizeCoord(Coord + quarn::Coord(0, i));
    if (!world.IsCoordValid(c)) return false;
    const WorldObject* wo = world.GetTile(c);
    if (!wo) continue;
    return HazardContext::IsHeroine(wo) || Movable::IsEnemy(wo);
  }
  // Nothing at all below it in range.
  return true;
}

eng::Routine FallingSpikeCube::TrembleAndFallRoutine() {
  // Raised before the wait, so that fixed steps during FallDelay do not start a second routine.
  falling = true;
  jiggling = true;
  HazardContext::Play(TrembleSound);
  co_await eng::Seconds(FallDelay);
  jiggling = false;
  if (quarn::Projectile* p = Projectile.Get(); p && !Broken())
    p->Move(eng::Vec3::Down() * FallAccelerationMagnitude, {});
}

bool FallingSpikeCube::OnMoveTo(eng::Vec3 direction, WorldObject* wo) {
  if (wo && (HazardContext::IsHeroine(wo) || Movable::IsEnemy(wo) || Movable::IsChicken(wo))) {
    // The blow may destroy the object, so it is held by reference and looked up again before its
    // cell is touched.
    eng::Ref<WorldObject> ref = wo;
    wo->OnHit(direction, this, nullptr);
    // What it killed leaves the grid; a survivor (armor) keeps its cell and the block hangs above it.
    if (WorldObject* live = ref.Get();
        live && live->Broken() && World::Instance().GetTile(live->Coord) == live)
      live->RemoveCoord();
    return true;
  }
  if (quarn::Breakable* b = Breakable.Get()) b->Break(direction, nullptr);
  return false;
}

// The projectile is stopped after the base has dealt with the blow, whether or not the block
// broke.
void FallingSpikeCube::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  WorldObject::OnHit(direction, hitter, medium);
  if (quarn::Projectile* p = Projectile.Get()) p->Stop();
}

void FallingSpikeCube::Describe(eng::TypeBuilder<FallingSpikeCube>& t) {
  t.Name("FallingSpikeCube").Base<WorldObject>();
  t.Field("MaxRange", &FallingSpikeCube::MaxRange);
  t.Field("FallAccelerationMagnitude", &FallingSpikeCube::FallAccelerationMagnitude);
  t.Field("FallDelay", &FallingSpikeCube::FallDelay);
  t.Field("TrembleSound", &FallingSpikeCube::TrembleSound);
  t.Runtime("falling", &FallingSpikeCube::falling);
}

}  // namespace quarn
