/*
 * Makes the item classes known to the engine by type. ItemList looks up each entry's "class" with
 * Engine::FindType, so registration has to come before ItemList::Build, or entries are logged as
 * having no item class and left out. A new ItemDef subclass needs a line here before content can
 * name it.
 */
#include "game/mechanics/ItemTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/mechanics/ArmorDef.hpp"
#include "game/mechanics/Bomb.hpp"
#include "game/mechanics/BombDef.hpp"
#include "game/mechanics/ChickenDef.hpp"
#include "game/mechanics/CoinMagnetDef.hpp"
#include "game/mechanics/FireWeaponDef.hpp"
#include "game/mechanics/FortuneDef.hpp"
#include "game/mechanics/HardBootsDef.hpp"
#include "game/mechanics/HeavyBootsDef.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/ParachuteDef.hpp"

namespace quarn {

void RegisterItemTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<ItemDef>());
  engine.RegisterType(eng::TypeOf<BombDef>());
  engine.RegisterType(eng::TypeOf<ParachuteDef>());
  engine.RegisterType(eng::TypeOf<HardBootsDef>());
  engine.RegisterType(eng::TypeOf<HeavyBootsDef>());
  engine.RegisterType(eng::TypeOf<CoinMagnetDef>());
  engine.RegisterType(eng::TypeOf<FireWeaponDef>());
  engine.RegisterType(eng::TypeOf<ArmorDef>());
  engine.RegisterType(eng::TypeOf<ChickenDef>());
  engine.RegisterType(eng::TypeOf<FortuneDef>());
  engine.RegisterType(eng::TypeOf<Bomb>());
}

}  // namespace quarn
