#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the GUI framework's component types (and the engine's sequence) with an engine.
void RegisterGuiTypes(eng::Engine& engine);

}  // namespace quarn
