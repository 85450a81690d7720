/*
 * Turns on AirControl on the digger's walker; without a walker, activation does nothing and the
 * item counts as inactive.
 */
#include "game/mechanics/ParachuteDef.hpp"

#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Walker.hpp"

namespace quarn {

bool ParachuteDef::IsActive(Digger& digger) {
  quarn::Walker* w = digger.GetWalker();
  return w && w->AirControl;
}

void ParachuteDef::Activate(Digger& digger) {
  if (quarn::Walker* w = digger.GetWalker()) w->AirControl = true;
}

}  // namespace quarn
