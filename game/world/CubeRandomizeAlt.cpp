/*
 * Picks by one shared draw which of two objects is active, the owner or the alternative, and sets
 * the state of both.
 */
#include "game/world/CubeRandomizeAlt.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"

namespace quarn {

void CubeRandomizeAlt::Randomize(TileMap& section) {
  (void)section;
  eng::SceneObject* alt = Alternative.Get();
  // Returning before the draw leaves the owner's active state as it was.
  if (!alt) {
    eng::Log::Error("CubeRandomizeAlt without alternative", &Owner());
    return;
  }
  // 0 keeps the owner and 1 the alternative; 2, possible only with InactiveAlternative, switches
  // both off.
  int k = Shared().Range(0, InactiveAlternative ? 3 : 2);
  Owner().SetActive(k == 0);
  alt->SetActive(k == 1);
}

void CubeRandomizeAlt::Describe(eng::TypeBuilder<CubeRandomizeAlt>& t) {
  t.Name("CubeRandomizeAlt").Base<CubeRandomizer>();
  t.Field("Alternative", &CubeRandomizeAlt::Alternative);
  t.Field("InactiveAlternative", &CubeRandomizeAlt::InactiveAlternative);
}

}  // namespace quarn
