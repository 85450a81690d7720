#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the tower's component types and layer names with the engine.
void RegisterWorldTypes(eng::Engine& engine);

}  // namespace quarn
