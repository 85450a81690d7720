#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// The shop's, the character screens' and the fortune wheel's components.
void RegisterShopScreenTypes(eng::Engine& engine);

}  // namespace quarn
