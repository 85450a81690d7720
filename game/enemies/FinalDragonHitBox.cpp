/*
 * Ties one grid object to the dragon: blows are forwarded at once, while the dragon's hit points
 * are polled each fixed step.
 */
#include "game/enemies/FinalDragonHitBox.hpp"

#include "game/enemies/FinalDragon.hpp"
#include "game/world/World.hpp"

namespace quarn {

void FinalDragonHitBox::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject*) {
  if (FinalDragon* d = Dragon.Get()) d->OnHit(direction, hitter);
}

void FinalDragonHitBox::OnFixedStep() {
  const FinalDragon* d = Dragon.Get();
  if (!d || d->HitPoints > 0 || !World::HasInstance()) return;
  World& world = World::Instance();
  // The tile check leaves the cell alone if something else holds it, and turns later steps into
  // no-ops once the box has gone.
  if (world.IsCoordValid(Coord) && world.GetTile(Coord) == this) RemoveCoord();
}

void FinalDragonHitBox::Describe(eng::TypeBuilder<FinalDragonHitBox>& t) {
  t.Name("FinalDragonHitBox").Base<WorldObject>();
  t.Field("Dragon", &FinalDragonHitBox::Dragon);
}

}  // namespace quarn
