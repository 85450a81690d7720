#include "game/GameTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/core/CoreTypes.hpp"

namespace quarn {

void RegisterGameTypes(eng::Engine& engine) {
  RegisterCoreTypes(engine);
}

}  // namespace quarn
