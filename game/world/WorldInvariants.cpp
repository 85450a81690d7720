/*
 * Walks the cells of each section that has a matrix, compares every occupant's Coord with the cell
 * holding it, then sorts the occupants so that repeats lie side by side. Violations add up across
 * calls, and the text of the first one is kept.
 */
#include "game/world/WorldInvariants.hpp"

#include <algorithm>

#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void WorldInvariants::Report(const std::string& text) {
  if (violations_ == 0) first_ = text;
  ++violations_;
}

int WorldInvariants::Check(const World& world) {
  int before = violations_;
  seen_.clear();
  for (const auto& ref : world.Sections) {
    const TileMap* map = ref.Get();
    if (!map || !map->HasMatrix()) continue;
    for (int x = 0; x < map->Columns; ++x)
      for (int y = 0; y < map->Rows; ++y) {
        const WorldObject* wo = map->TileAt(x, y);
        if (!wo) continue;
        seen_.push_back(wo);
        Coord cell{map->Index, x, y};
        if (wo->Coord != cell)
          Report(wo->ToString() + " occupies " + cell.ToString() + " but names " + wo->Coord.ToString());
      }
  }
  std::sort(seen_.begin(), seen_.end());
  // An object found in three cells gives two equal neighbours, so it is reported twice.
  for (size_t i = 1; i < seen_.size(); ++i)
    if (seen_[i] == seen_[i - 1]) Report(seen_[i]->ToString() + " occupies two cells");
  return violations_ - before;
}

}  // namespace quarn
