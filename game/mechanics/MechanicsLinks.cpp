/*
 * Finds the heroine through the world's game link and casts her to Digger; each step passes null
 * on, so callers must check the result.
 */
#include "game/mechanics/MechanicsLinks.hpp"

#include "game/mechanics/Digger.hpp"
#include "game/world/World.hpp"

namespace quarn {

Digger* MechanicsLinks::TheDigger() {
  if (!World::HasInstance()) return nullptr;
  return AsDigger(World::Instance().GameLink().Digger());
}

DiggerGameLink* MechanicsLinks::GameLink() {
  Digger* d = TheDigger();
  return d ? &d->GameLink() : nullptr;
}

Digger* MechanicsLinks::AsDigger(WorldObject* wo) {
  return dynamic_cast<Digger*>(wo);
}

}  // namespace quarn
