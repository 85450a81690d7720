/*
 * Makes the movers, the heroine and her companions, the coins and the special cubes known to the
 * engine. One function passes each class's type description to the engine it is given and keeps no
 * state of its own. Items and the bomb are registered separately, through RegisterItemTypes.
 */
#include "game/mechanics/MechanicsTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/mechanics/BarsCube.hpp"
#include "game/mechanics/Coin.hpp"
#include "game/mechanics/CoinGlow.hpp"
#include "game/mechanics/CoinMagnet.hpp"
#include "game/mechanics/CrackedCube.hpp"
#include "game/mechanics/Chicken.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/DiggerAnimation.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/mechanics/Flyer.hpp"
#include "game/mechanics/GiftCube.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/MovingCube.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/mechanics/PushCube.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/mechanics/WatchAdCube.hpp"

namespace quarn {

void RegisterMechanicsTypes(eng::Engine& engine) {
  // Movable is abstract, as its Move is pure virtual, so it is registered as the base that Flyer,
  // on the next line, builds on.
  engine.RegisterType(eng::TypeOf<Movable>());
  engine.RegisterType(eng::TypeOf<Flyer>());
  engine.RegisterType(eng::TypeOf<Digger>());
  engine.RegisterType(eng::TypeOf<Chicken>());
  engine.RegisterType(eng::TypeOf<DiggerAnimation>());
  engine.RegisterType(eng::TypeOf<DiggerSound>());
  engine.RegisterType(eng::TypeOf<Coin>());
  engine.RegisterType(eng::TypeOf<CoinMagnet>());
  engine.RegisterType(eng::TypeOf<CoinGlow>());
  engine.RegisterType(eng::TypeOf<CrackedCube>());
  engine.RegisterType(eng::TypeOf<BarsCube>());
  engine.RegisterType(eng::TypeOf<PushCube>());
  engine.RegisterType(eng::TypeOf<MovingCube>());
  // GiftCube is a WorldObject with its own OnStart and OnHit, not a mover, so it does not depend
  // on Movable.
  engine.RegisterType(eng::TypeOf<GiftCube>());
  engine.RegisterType(eng::TypeOf<PowerUpCube>());
  engine.RegisterType(eng::TypeOf<StoreCube>());
  engine.RegisterType(eng::TypeOf<WatchAdCube>());
}

}  // namespace quarn
