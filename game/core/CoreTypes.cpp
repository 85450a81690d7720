#include "game/core/CoreTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/core/CameraTarget.hpp"
#include "game/core/GameCamera.hpp"
#include "game/core/GameInput.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/services/FirebaseInit.hpp"

namespace quarn {

void RegisterCoreTypes(eng::Engine& engine) {
  GameTime::Attach(engine);
  engine.RegisterType(eng::TypeOf<GameCamera>());
  engine.RegisterType(eng::TypeOf<CameraTarget>());
  engine.RegisterType(eng::TypeOf<GameInput>());
  engine.RegisterType(eng::TypeOf<Gui>());
  engine.RegisterType(eng::TypeOf<FirebaseInit>());
  // The GUI routes taps into on-screen controls, the gesture kit (-150) raises swipes, then input
  // gathers this frame's flags; the camera follows after the heroine moved.
  engine.SetExecutionOrder(eng::TypeOf<Gui>(), {-200, 0});
  engine.SetExecutionOrder(eng::TypeOf<GameInput>(), {-100, 0});
  engine.SetExecutionOrder(eng::TypeOf<GameCamera>(), {50, 0});
}

}  // namespace quarn
