/*
 * Hands the engine the types of the shop, wheel, store-processing and cutscene components in one
 * call; a further component of these screens needs its own line here to be registered with them.
 */
#include "game/screens/ShopScreenTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/screens/CutsceneFrame.hpp"
#include "game/screens/PowerUpPackItem.hpp"
#include "game/screens/ShopView.hpp"
#include "game/screens/StoreProcessingView.hpp"
#include "game/screens/WheelView.hpp"

namespace quarn {

void RegisterShopScreenTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<WheelView>());
  engine.RegisterType(eng::TypeOf<ShopView>());
  engine.RegisterType(eng::TypeOf<PowerUpPackItem>());
  engine.RegisterType(eng::TypeOf<StoreProcessingView>());
  engine.RegisterType(eng::TypeOf<CutsceneFrame>());
}

}  // namespace quarn
