#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the movers, the heroine and her effect stand-ins, with their execution order.
void RegisterMechanicsTypes(eng::Engine& engine);

}  // namespace quarn
