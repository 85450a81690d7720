/*
 * Keeps armor as a single flag on the digger, so activating it twice does not stack.
 */
#include "game/mechanics/ArmorDef.hpp"

#include "game/mechanics/Digger.hpp"

namespace quarn {

bool ArmorDef::IsActive(Digger& digger) {
  return digger.Armor;
}

void ArmorDef::Activate(Digger& digger) {
  digger.Armor = true;
}

}  // namespace quarn
