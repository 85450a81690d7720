/*
 * Switches on the digger's HitSidesWhenLanding flag and reports that flag as the active state.
 */
#include "game/mechanics/HeavyBootsDef.hpp"

#include "game/mechanics/Digger.hpp"

namespace quarn {

bool HeavyBootsDef::IsActive(Digger& digger) {
  return digger.HitSidesWhenLanding;
}

void HeavyBootsDef::Activate(Digger& digger) {
  digger.HitSidesWhenLanding = true;
}

}  // namespace quarn
