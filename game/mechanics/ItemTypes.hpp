#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the items, their derived kinds and the bomb.
void RegisterItemTypes(eng::Engine& engine);

}  // namespace quarn
