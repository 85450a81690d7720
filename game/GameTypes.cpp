#include "game/GameTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/world/WorldTypes.hpp"

namespace quarn {

void RegisterGameTypes(eng::Engine& engine) {
  RegisterWorldTypes(engine);
}

}  // namespace quarn
