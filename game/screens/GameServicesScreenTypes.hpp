#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// The local game-services provider's screens and the component that puts them on the GUI.
void RegisterGameServicesScreenTypes(eng::Engine& engine);

}  // namespace quarn
