/*
 * Hurts whatever steps on it and then takes a blow itself, unless the heroine died of the step.
 * Initialize may switch it off first, depending on the block below.
 */
#include "game/enemies/Spike.hpp"

#include "game/enemies/HazardContext.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/World.hpp"

namespace quarn {

void Spike::Initialize() {
  WorldObject::Initialize();
  if (!EnableOnlyOnUnbreakable || !World::HasInstance()) return;
  World& world = World::Instance();
  const WorldObject* below = world.GetTile(world.NormalizeCoord(Coord + quarn::Coord::Down));
  // An empty cell below counts like a breakable block: the spike goes.
  if (below && !below->Breakable) return;
  Owner().SetActive(false);
  RemoveCoord();
}

void Spike::OnSteppedOn(WorldObject* stepper) {
  if (!stepper || Broken()) return;
  eng::Ref<WorldObject> ref = stepper;
  stepper->OnHit(eng::Vec3::Up(), this, nullptr);
  WorldObject* live = ref.Get();
  if (HazardContext::IsHeroine(live) && live->Broken()) return;
  if (auto* heroine = dynamic_cast<Digger*>(live); heroine && heroine->IsDead) return;
  // Reached by a surviving stepper or any creature; live is null if the creature was destroyed.
  OnHit(eng::Vec3::Down(), live, nullptr);
}

void Spike::Describe(eng::TypeBuilder<Spike>& t) {
  t.Name("Spike").Base<WorldObject>();
  t.Field("EnableOnlyOnUnbreakable", &Spike::EnableOnlyOnUnbreakable);
}

}  // namespace quarn
