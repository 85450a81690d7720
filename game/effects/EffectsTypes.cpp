#include "game/effects/EffectsTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/effects/HeroineDoll.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/effects/ScreenFlash.hpp"
#include "game/effects/WorldView.hpp"

namespace quarn {

void RegisterEffectsTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<WorldView>());
  engine.RegisterType(eng::TypeOf<HeroineDoll>());
  engine.RegisterType(eng::TypeOf<ScreenFlash>());
  engine.RegisterType(eng::TypeOf<HeroineLook>());
}

}  // namespace quarn
