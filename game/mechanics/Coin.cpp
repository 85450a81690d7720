/*
 * Funnels a touch, a landing and a blow into OnHit, which pays out once and starts the delayed
 * return to the pool.
 */
#include "game/mechanics/Coin.hpp"

#include "engine/coro/Awaitables.hpp"
#include "engine/physics/Collider.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/Pool.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

// A touch has no direction, so the hit carries a zero vector.
void Coin::OnTriggerEnter(eng::Collider& other) {
  if (Digger* d = other.Owner().Get<Digger>()) OnHit({}, d, nullptr);
}

void Coin::OnSteppedOn(WorldObject* stepper) {
  OnHit({0, -1, 0}, stepper, nullptr);
}

void Coin::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  // A touch and a landing can reach the coin in the same step: it pays once.
  if (Broken()) return;
  WorldObject::OnHit(direction, hitter, medium);
  if (Digger* d = dynamic_cast<Digger*>(hitter)) d->GameLink().CoinGrabbed();
  if (!World::HasInstance()) return;
  TileMap* map = World::Instance().GetSection(Coord.Section);
  // The section's map runs the wait, not the coin itself, so the routine does not hang on the
  // component that is about to be returned.
  if (map && map->Owner().ActiveInTree()) map->StartRoutine(Free(eng::Ref<eng::SceneObject>(&Owner())));
}

eng::Routine Coin::Free(eng::Ref<eng::SceneObject> coin) {
  co_await eng::Seconds(FreeDelay);
  // The Ref is read only after the wait, because the coin may have been destroyed meanwhile.
  eng::SceneObject* o = coin.Get();
  if (o && Pool::HasInstance()) Pool::Instance().Free(o);
}

void Coin::Describe(eng::TypeBuilder<Coin>& t) {
  t.Name("Coin").Base<WorldObject>();
}

}  // namespace quarn
