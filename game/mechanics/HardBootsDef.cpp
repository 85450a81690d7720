/*
 * Grants the boots by setting the digger's HardBoots flag; IsActive reads it back, so Redundant
 * rejects a second pair.
 */
#include "game/mechanics/HardBootsDef.hpp"

#include "game/mechanics/Digger.hpp"

namespace quarn {

bool HardBootsDef::IsActive(Digger& digger) {
  return digger.HardBoots;
}

void HardBootsDef::Activate(Digger& digger) {
  digger.HardBoots = true;
}

void HardBootsDef::Describe(eng::TypeBuilder<HardBootsDef>& t) {
  t.Name("HardBootsDef").Base<ItemDef>();
}

}  // namespace quarn
