/*
 * One start-up style function that gives the engine the layers, a template path hook for its asset
 * database, and then the component types one by one.
 */
#include "game/world/WorldTypes.hpp"

#include "engine/assets/AssetDb.hpp"
#include "engine/loop/Engine.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Projectile.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/Background.hpp"
#include "game/world/Layer.hpp"
#include "game/world/Pool.hpp"
#include "game/world/SectionCatalogue.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/TileParts.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void RegisterWorldTypes(eng::Engine& engine) {
  Layer::Register(engine);
  // Passes an address, not a path: no template is looked up here, and the engine side needs no
  // game header.
  engine.Assets().SetTemplateIdPath(&SectionCatalogue::TemplateIdPath);
  // Types are listed by hand, so a new component needs its own line.
  engine.RegisterType(eng::TypeOf<WorldObject>());
  engine.RegisterType(eng::TypeOf<TileMap>());
  engine.RegisterType(eng::TypeOf<TileParts>());
  engine.RegisterType(eng::TypeOf<Pool>());
  engine.RegisterType(eng::TypeOf<World>());
  engine.RegisterType(eng::TypeOf<Background>());
  // These last three come from the mechanics folder.
  engine.RegisterType(eng::TypeOf<Walker>());
  engine.RegisterType(eng::TypeOf<Projectile>());
  engine.RegisterType(eng::TypeOf<Breakable>());
}

}  // namespace quarn
