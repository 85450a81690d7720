/*
 * Switches each side's light ray on or off at set-up, by searching the grid outwards from the
 * block.
 */
#include "game/mechanics/BarsCube.hpp"

#include "game/world/World.hpp"

namespace quarn {

void BarsCube::Initialize() {
  if (!World::HasInstance()) return;
  World& world = World::Instance();
  for (size_t i = 0; i < 2 && i < LightRays.size(); ++i) {
    eng::SceneObject* ray = LightRays[i].Get();
    if (!ray) continue;
    // Off unless a tile is found: the search tries distances 1 to 8 and stops at the first hit.
    // Null rays are skipped.
    ray->SetActive(false);
    quarn::Coord side = i == 0 ? quarn::Coord::Left : quarn::Coord::Right;
    for (int k = 1; k <= Reach; ++k) {
      if (world.GetTile(world.NormalizeCoord(Coord + quarn::Coord(side.x * k, side.y * k)))) {
        ray->SetActive(true);
        break;
      }
    }
  }
}

void BarsCube::Describe(eng::TypeBuilder<BarsCube>& t) {
  t.Name("BarsCube").Base<WorldObject>();
  t.Field("LightRays", &BarsCube::LightRays);
}

}  // namespace quarn
