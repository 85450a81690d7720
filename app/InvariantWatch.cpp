/*
 * Hooks the occupancy check into the engine's fixed phase for exactly as long as the watch lives.
 * Steps without a world are neither checked nor counted.
 */
#include "app/InvariantWatch.hpp"

#include <limits>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/world/World.hpp"

namespace quarn {

InvariantWatch::InvariantWatch(eng::Engine& engine) : engine_(engine) {
  system_ = engine_.AddSystem(eng::Phase::Fixed, std::numeric_limits<int>::max() - 1, [this] { Check(); });
}

InvariantWatch::~InvariantWatch() {
  engine_.RemoveSystem(system_);
}

void InvariantWatch::Check() {
  if (!World::HasInstance()) return;
  ++checks_;
  const int before = invariants_.Violations();
  // With a count already above zero, later violations are not logged again.
  if (invariants_.Check(World::Instance()) > 0 && before == 0)
    eng::Log::Error("The tower's occupancy is broken: " + invariants_.FirstViolation());
}

}  // namespace quarn
