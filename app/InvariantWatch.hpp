#pragma once
#include "game/world/WorldInvariants.hpp"

namespace eng {
class Engine;
}

namespace quarn {

// Checks the tower's occupancy after every fixed step of a run (last in the step, after every mover has
// moved) and logs the first violation as an error.
class InvariantWatch {
 public:
  explicit InvariantWatch(eng::Engine& engine);
  ~InvariantWatch();
  InvariantWatch(const InvariantWatch&) = delete;
  InvariantWatch& operator=(const InvariantWatch&) = delete;

  const WorldInvariants& Invariants() const { return invariants_; }
  // How many fixed steps had a tower to check.
  uint64_t Checks() const { return checks_; }

 private:
  void Check();

  eng::Engine& engine_;
  int system_ = 0;
  WorldInvariants invariants_;
  uint64_t checks_ = 0;
};

}  // namespace quarn
