#include "game/world/ActiveOnlyOnUnbreakable.hpp"

#include "engine/base/Log.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void ActiveOnlyOnUnbreakable::Randomize(TileMap& section) {
  Coord cell = section.GetCoordFromLocalPosition(
      section.Owner().GetTransform().InverseTransformPoint(Owner().GetTransform().Position()));
  if (cell.y >= section.Rows - 1) {
    eng::Log::Error("Last row active on unbreakable", &Owner());
    Owner().SetActive(false);
    return;
  }
  // Only ever switches off: an object another randomiser left out stays out, whatever lies below.
  WorldObject* below = section.TileAt(cell.x, cell.y + 1);
  if (!below || below->Breakable) Owner().SetActive(false);
}

void ActiveOnlyOnUnbreakable::Describe(eng::TypeBuilder<ActiveOnlyOnUnbreakable>& t) {
  t.Name("ActiveOnlyOnUnbreakable").Base<CubeRandomizer>();
}

}  // namespace quarn
