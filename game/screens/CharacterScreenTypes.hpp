#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the character screens' component types.
void RegisterCharacterScreenTypes(eng::Engine& engine);

}  // namespace quarn
