#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Registers the presentation types (the world's sprite view, the heroine's looks) for content loading.
void RegisterEffectsTypes(eng::Engine& engine);

}  // namespace quarn
