/*
 * Decides by one draw from the shared generator whether the tile stays; a tile that goes is
 * deactivated and its WorldObject told to remove its coordinate.
 */
#include "game/world/CubeRandomizeActive.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void CubeRandomizeActive::Randomize(TileMap& section) {
  (void)section;
  // With Likelihood 0.5 a draw of 0.3 keeps the tile and 0.8 removes it.
  if (Shared().Value() <= Likelihood) return;
  Owner().SetActive(false);
  if (WorldObject* wo = Owner().Get<WorldObject>())
    wo->RemoveCoord();
  else
    eng::Log::Error("CubeRandomizeActive without WorldObject", &Owner());
}

void CubeRandomizeActive::Describe(eng::TypeBuilder<CubeRandomizeActive>& t) {
  t.Name("CubeRandomizeActive").Base<CubeRandomizer>();
  t.Field("Likelihood", &CubeRandomizeActive::Likelihood);
}

}  // namespace quarn
