/*
 * Registers the sprite view and the heroine's look with an engine, so both are known by type.
 */
#include "game/effects/EffectsTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/effects/WorldSpriteView.hpp"

namespace quarn {

void RegisterEffectsTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<WorldSpriteView>());
  engine.RegisterType(eng::TypeOf<HeroineLook>());
}

}  // namespace quarn
