#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the creatures: the enemy base and its behaviours.
void RegisterEnemyBehaviourTypes(eng::Engine& engine);

}  // namespace quarn
