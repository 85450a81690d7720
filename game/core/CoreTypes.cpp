/*
 * Gives the engine the core component types in one call: GameTime is attached first, the types
 * follow, with the GUI's own left to RegisterGuiTypes, and the execution orders come last. A new
 * core component has to be added here, and also to the order table if it must run before or after
 * others, since a type without an entry runs at 0.
 */
#include "game/core/CoreTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/core/AudioSourceController.hpp"
#include "game/core/CameraTarget.hpp"
#include "game/core/ExecutionOrders.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/core/GameInput.hpp"
#include "game/core/GameLevelSource.hpp"
#include "game/core/GameTime.hpp"
#include "game/core/Music.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiTypes.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/progression/GooglePlayManager.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/Tutorial.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/MainThreadRunner.hpp"
#include "game/services/PrivacyManager.hpp"
#include "game/world/WorldCustomizer.hpp"
#include "game/world/WorldEnabler.hpp"
#include "game/world/WorldEvents.hpp"

namespace quarn {

void RegisterCoreTypes(eng::Engine& engine) {
  GameTime::Attach(engine);
  engine.RegisterType(eng::TypeOf<GameCamera>());
  engine.RegisterType(eng::TypeOf<CameraTarget>());
  engine.RegisterType(eng::TypeOf<GameInput>());
  RegisterGuiTypes(engine);
  engine.RegisterType(eng::TypeOf<FirebaseInit>());
  // The game controller and the long-lived actors of the main scene it talks to.
  engine.RegisterType(eng::TypeOf<Game>());
  engine.RegisterType(eng::TypeOf<Music>());
  // Neither of these two has an order entry, so both run at 0 in creation order; both write the
  // volume of their source, so on a shared source the later one decides.
  engine.RegisterType(eng::TypeOf<AudioSourceController>());
  engine.RegisterType(eng::TypeOf<VolumeByDistance>());
  engine.RegisterType(eng::TypeOf<WorldCustomizer>());
  engine.RegisterType(eng::TypeOf<GameLevelSource>());
  engine.RegisterType(eng::TypeOf<WorldEvents>());
  engine.RegisterType(eng::TypeOf<WorldEnabler>());
  engine.RegisterType(eng::TypeOf<Characters>());
  engine.RegisterType(eng::TypeOf<MissionManager>());
  engine.RegisterType(eng::TypeOf<Tutorial>());
  engine.RegisterType(eng::TypeOf<GiftManager>());
  engine.RegisterType(eng::TypeOf<GooglePlayManager>());
  engine.RegisterType(eng::TypeOf<AdManager>());
  engine.RegisterType(eng::TypeOf<PrivacyManager>());
  engine.RegisterType(eng::TypeOf<MainThreadRunner>());
  // The table also holds World and Digger, which are not in the list above; entries are keyed by
  // the type's own description object.
  RegisterExecutionOrders(engine);
}

}  // namespace quarn
