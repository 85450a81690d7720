#include "game/GameTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/mechanics/MechanicsTypes.hpp"
#include "game/world/WorldTypes.hpp"

namespace quarn {

void RegisterGameTypes(eng::Engine& engine) {
  RegisterCoreTypes(engine);
  RegisterWorldTypes(engine);
  RegisterMechanicsTypes(engine);
}

}  // namespace quarn
