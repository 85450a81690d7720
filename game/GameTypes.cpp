#include "game/GameTypes.hpp"

#include "engine/anim/AnimationTypes.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/effects/EffectsTypes.hpp"
#include "game/enemies/EnemyTypes.hpp"
#include "game/mechanics/ItemTypes.hpp"
#include "game/mechanics/MechanicsTypes.hpp"
#include "game/progression/ProgressionTypes.hpp"
#include "game/screens/ShopScreenTypes.hpp"
#include "game/world/CubeRandomizer.hpp"
#include "game/world/WorldTypes.hpp"

namespace quarn {

void RegisterGameTypes(eng::Engine& engine) {
  eng::RegisterPhysicsTypes(engine);
  eng::RegisterAnimationTypes(engine);
  eng::RegisterAudioTypes(engine);
  RegisterCoreTypes(engine);
  RegisterProgressionTypes(engine);
  RegisterWorldTypes(engine);
  RegisterRandomizerTypes(engine);
  RegisterMechanicsTypes(engine);
  RegisterItemTypes(engine);
  RegisterEnemyTypes(engine);
  RegisterEffectsTypes(engine);
  RegisterShopScreenTypes(engine);
}

}  // namespace quarn
