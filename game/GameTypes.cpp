#include "game/GameTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/world/CubeRandomizer.hpp"
#include "game/world/WorldTypes.hpp"

namespace quarn {

void RegisterGameTypes(eng::Engine& engine) {
  RegisterWorldTypes(engine);
  RegisterRandomizerTypes(engine);
}

}  // namespace quarn
