#pragma once
#include <cstdint>

#include "game/world/WorldInvariants.hpp"

namespace quarn {

// Checks the tower's occupancy between fixed steps of a measured run (after every mover has moved,
// outside the timed step) and logs the first violation as an error.
class InvariantWatch {
 public:
  // Steps between checks unless every step is asked for: a full check of the tower costs more than a
  // busy step, so a measured run samples it.
  static constexpr int DefaultCheckEvery = 30;

  const WorldInvariants& Invariants() const { return invariants_; }
  // How many checks had a tower to check.
  uint64_t Checks() const { return checks_; }
  void Check();

 private:
  WorldInvariants invariants_;
  uint64_t checks_ = 0;
};

}  // namespace quarn
