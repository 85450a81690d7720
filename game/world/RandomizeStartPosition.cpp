/*
 * Moves an object to a randomly drawn cell of its own section, setting its transform and its
 * WorldObject coordinate to the same cell. An object without a WorldObject is left alone.
 */
#include "game/world/RandomizeStartPosition.hpp"

#include "engine/base/Random.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void RandomizeStartPosition::Randomize(TileMap& section) {
  WorldObject* wo = Owner().Get<WorldObject>();
  if (!wo) return;
  int n = static_cast<int>(PossibleCoords.size());
  // The extra value n stands for the object's present cell: with three listed cells k runs from 0
  // to 3, a quarter chance each.
  int k = Shared().Range(0, n + 1);
  Coord target = k < n ? PossibleCoords[static_cast<size_t>(k)] : wo->Coord;
  target.Section = wo->Coord.Section;
  Owner().GetTransform().SetPosition(
      section.Owner().GetTransform().TransformPoint(section.LocalPosition(target)));
  wo->MoveCoord(target);
}

void RandomizeStartPosition::Describe(eng::TypeBuilder<RandomizeStartPosition>& t) {
  t.Name("RandomizeStartPosition").Base<CubeRandomizer>();
  t.Field("PossibleCoords", &RandomizeStartPosition::PossibleCoords);
}

}  // namespace quarn
