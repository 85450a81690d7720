/*
 * Opens the fortune wheel through the digger's damage link when activated.
 */
#include "game/mechanics/FortuneDef.hpp"

#include "game/mechanics/Digger.hpp"

namespace quarn {

void FortuneDef::Activate(Digger& digger) {
  digger.DamageLink().ShowFortuneWheel();
}

}  // namespace quarn
