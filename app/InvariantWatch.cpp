/*
 * Checks the World, when there is one, and logs an error only if no violation had been counted
 * before.
 */
#include "app/InvariantWatch.hpp"

#include "engine/base/Log.hpp"
#include "game/world/World.hpp"

namespace quarn {

void InvariantWatch::Check() {
  if (!World::HasInstance()) return;
  ++checks_;
  const int before = invariants_.Violations();
  if (invariants_.Check(World::Instance()) > 0 && before == 0)
    eng::Log::Error("The tower's occupancy is broken: " + invariants_.FirstViolation());
}

}  // namespace quarn
