#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the game's component types, layers and execution orders with an engine.
void RegisterGameTypes(eng::Engine& engine);

}  // namespace quarn
