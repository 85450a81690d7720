#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the progression services that scenes name: achievements, notifications, redeem codes.
void RegisterProgressionTypes(eng::Engine& engine);

}  // namespace quarn
