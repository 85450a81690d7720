#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the game-core types (time, camera, input, GUI root, remote values) with their frame order.
void RegisterCoreTypes(eng::Engine& engine);

}  // namespace quarn
