#pragma once
#include <span>

#include "engine/loop/Engine.hpp"

namespace quarn {

// Where a kind of component runs inside each phase of a frame: lowest first, then creation order. Every
// kind not listed runs at 0 in both (the movers of the fixed step); the engine's gesture kit dispatcher
// sits at -150 in the frame on its own.
struct ExecutionOrderEntry {
  const eng::TypeInfo* type;
  eng::ExecutionOrder order;
};

// The game's whole table.
std::span<const ExecutionOrderEntry> GameExecutionOrders();

// Registers every entry of the table with the engine.
void RegisterExecutionOrders(eng::Engine& engine);

}  // namespace quarn
