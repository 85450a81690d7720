#include "game/effects/EffectsTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "game/effects/HeroineDoll.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/effects/LightList.hpp"
#include "game/effects/LightsView.hpp"
#include "game/effects/ScreenFlash.hpp"
#include "game/effects/WorldView.hpp"

namespace quarn {

void RegisterEffectsTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<WorldView>());
  engine.RegisterType(eng::TypeOf<HeroineDoll>());
  engine.RegisterType(eng::TypeOf<ScreenFlash>());
  engine.RegisterType(eng::TypeOf<HeroineLook>());
  engine.RegisterType(eng::TypeOf<LightCircle>());
  engine.RegisterType(eng::TypeOf<LightsView>());
  // Lights join the list as they are switched on, in frames: it must exist before.
  eng::EngineLocal<LightList>::Of(engine);
}

}  // namespace quarn
