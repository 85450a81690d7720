/*
 * Reads the active state from the world's game link and sends activation to the digger's damage
 * link; without a world it is inactive.
 */
#include "game/mechanics/ChickenDef.hpp"

#include "game/mechanics/Digger.hpp"
#include "game/world/World.hpp"

namespace quarn {

bool ChickenDef::IsActive(Digger&) {
  return World::HasInstance() && World::Instance().GameLink().LiveChicken() != nullptr;
}

void ChickenDef::Activate(Digger& digger) {
  digger.DamageLink().ActivateChicken();
}

}  // namespace quarn
