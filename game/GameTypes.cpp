#include "game/GameTypes.hpp"

#include "game/core/GameSounds.hpp"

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
#include "game/screens/CharacterScreenTypes.hpp"
#include "game/screens/GameServicesScreenTypes.hpp"
#include "game/screens/RunScreens.hpp"
#include "game/screens/ScreenScenes.hpp"
#include "game/screens/ShopScreenTypes.hpp"
#include "game/world/CubeRandomizer.hpp"
#include "game/world/WorldTypes.hpp"

namespace quarn {

void RegisterGameTypes(eng::Engine& engine) {
  eng::RegisterPhysicsTypes(engine);
  eng::RegisterAnimationTypes(engine);
  eng::RegisterAudioTypes(engine);
  // The game's sounds come with its types, so every engine that can build the game's objects can play
  // them. Sound is heard only through a window's audio device; other runs keep the clips' lengths, so
  // play heads and every gate that reads them behave the same.
  GameSounds::Load(engine, engine.Config().backend == eng::BackendKind::Sdl, engine.Config().cacheDir);
  RegisterCoreTypes(engine);
  RegisterProgressionTypes(engine);
  RegisterWorldTypes(engine);
  RegisterRandomizerTypes(engine);
  RegisterMechanicsTypes(engine);
  RegisterItemTypes(engine);
  RegisterEnemyTypes(engine);
  RegisterEffectsTypes(engine);
  ScreenScenes::RegisterTypes(engine);
  RunScreens::RegisterTypes(engine);
  RegisterShopScreenTypes(engine);
  RegisterGameServicesScreenTypes(engine);
  RegisterCharacterScreenTypes(engine);
}

}  // namespace quarn
