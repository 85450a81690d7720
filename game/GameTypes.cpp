#include "game/GameTypes.hpp"

#include "engine/loop/Engine.hpp"

namespace quarn {

void RegisterGameTypes(eng::Engine& engine) { (void)engine; }

}  // namespace quarn
