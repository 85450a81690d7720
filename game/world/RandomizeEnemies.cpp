/*
 * Places up to Count creatures in a section, drawing a listed cell for each and then a template.
 * Cells that already hold a tile are refused.
 */
#include "game/world/RandomizeEnemies.hpp"

#include "engine/base/Random.hpp"
#include "game/world/TileMap.hpp"

namespace quarn {

void RandomizeEnemies::Randomize(TileMap& section) {
  if (Positions.empty() || Enemies.empty()) return;
  const int positions = static_cast<int>(Positions.size());
  for (int i = 0; i < Count; ++i) {
    Coord cell = Coord::None;
    bool free = false;
    // A few tries to find a free cell; a crowded section simply gets fewer creatures.
    for (int draw = 0; draw < 10 && !free; ++draw) {
      cell = Positions[static_cast<size_t>(Shared().Range(0, positions))];
      // Cells compiled from a section file carry -1 here, so the section's own index must go in
      // before the tile lookup.
      cell.Section = section.Index;
      free = section.GetTile(cell) == nullptr;
    }
    // Ten occupied draws give up this creature only; the next one gets ten new tries.
    if (!free) continue;
    eng::SceneObject* tmpl =
        Enemies[static_cast<size_t>(Shared().Range(0, static_cast<int>(Enemies.size())))].Get();
    if (tmpl) section.InstantiateFromTemplate(*tmpl, cell);
  }
}

void RandomizeEnemies::Describe(eng::TypeBuilder<RandomizeEnemies>& t) {
  t.Name("RandomizeEnemies").Base<CubeRandomizer>();
  t.Field("Enemies", &RandomizeEnemies::Enemies);
  t.Field("Positions", &RandomizeEnemies::Positions);
  t.Field("Count", &RandomizeEnemies::Count);
}

}  // namespace quarn
