/*
 * Uses the digger's HitDistance as the item's state: above 0 is active, and activating sets 1.
 */
#include "game/mechanics/FireWeaponDef.hpp"

#include "game/mechanics/Digger.hpp"

namespace quarn {

bool FireWeaponDef::IsActive(Digger& digger) {
  return digger.HitDistance > 0;
}

void FireWeaponDef::Activate(Digger& digger) {
  digger.HitDistance = 1;
}

}  // namespace quarn
