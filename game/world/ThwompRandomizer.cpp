/*
 * Shifts a crusher's cycle by a random fraction of its period.
 */
#include "game/world/ThwompRandomizer.hpp"

#include "engine/base/Random.hpp"
#include "game/enemies/ThwompCube.hpp"

namespace quarn {

void ThwompRandomizer::Randomize(TileMap& section) {
  (void)section;
  ThwompCube* cube = Owner().Get<ThwompCube>();
  // Also keeps the division below from having a zero divisor.
  if (!cube || Beats <= 0) return;
  int k = Shared().Range(0, Beats);
  // With Beats 4 and k 3 the offset is three quarters of Period.
  cube->Offset = cube->Period * static_cast<float>(k) / static_cast<float>(Beats);
}

void ThwompRandomizer::Describe(eng::TypeBuilder<ThwompRandomizer>& t) {
  t.Name("ThwompRandomizer").Base<CubeRandomizer>();
  t.Field("Beats", &ThwompRandomizer::Beats);
}

}  // namespace quarn
