#include "game/mechanics/MechanicsTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/DiggerAnimation.hpp"
#include "game/mechanics/DiggerParticles.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/mechanics/Flyer.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/Walker.hpp"

namespace quarn {

void RegisterMechanicsTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<Movable>());
  engine.RegisterType(eng::TypeOf<Flyer>());
  engine.RegisterType(eng::TypeOf<Digger>());
  engine.RegisterType(eng::TypeOf<DiggerAnimation>());
  engine.RegisterType(eng::TypeOf<DiggerSound>());
  engine.RegisterType(eng::TypeOf<DiggerParticles>());
  // Frame: she reads this frame's input flags. Fixed: her buffered action waits for her walker.
  engine.SetExecutionOrder(eng::TypeOf<Digger>(), {-50, 100});
}

}  // namespace quarn
