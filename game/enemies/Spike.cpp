/*
 * Decides at set-up whether a spike stays, by looking at the tile one cell below.
 */
#include "game/enemies/Spike.hpp"

#include "game/mechanics/Breakable.hpp"
#include "game/world/World.hpp"

namespace quarn {

void Spike::Initialize() {
  WorldObject::Initialize();
  if (!EnableOnlyOnUnbreakable || !World::HasInstance()) return;
  World& world = World::Instance();
  const WorldObject* below = world.GetTile(world.NormalizeCoord(Coord + quarn::Coord::Down));
  // An empty cell below counts like a breakable one: in both cases the spike goes.
  if (below && !below->Breakable) return;
  Owner().SetActive(false);
  RemoveCoord();
}

void Spike::Describe(eng::TypeBuilder<Spike>& t) {
  t.Name("Spike").Base<WorldObject>();
  t.Field("EnableOnlyOnUnbreakable", &Spike::EnableOnlyOnUnbreakable);
}

}  // namespace quarn
