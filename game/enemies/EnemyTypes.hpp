#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the enemy and hazard types with the engine so content can name them.
void RegisterEnemyTypes(eng::Engine& engine);

}  // namespace quarn
