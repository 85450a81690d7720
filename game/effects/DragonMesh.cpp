#include "game/effects/DragonMesh.hpp"

#include "game/core/Game.hpp"
#include "game/world/World.hpp"

namespace quarn {

void DragonMesh::OnStart() {
  const WorldEvent world = Game::HasInstance()    ? Game::Instance().CurrentWorld()
                           : World::HasInstance() ? World::Instance().CurrentWorld()
                                                  : WorldEvent::Default;
  const bool halloween = world == WorldEvent::Halloween;
  Mesh = halloween ? HalloweenDragonMesh : DefaultDragonMesh;
  Material = halloween ? HalloweenDragonMaterial : DefaultDragonMaterial;
}

void DragonMesh::Describe(eng::TypeBuilder<DragonMesh>& t) {
  t.Name("DragonMesh").Base<eng::Component>();
  t.Field("DefaultDragonMesh", &DragonMesh::DefaultDragonMesh)
      .Field("HalloweenDragonMesh", &DragonMesh::HalloweenDragonMesh)
      .Field("DefaultDragonMaterial", &DragonMesh::DefaultDragonMaterial)
      .Field("HalloweenDragonMaterial", &DragonMesh::HalloweenDragonMaterial)
      .Runtime("Mesh", &DragonMesh::Mesh)
      .Runtime("Material", &DragonMesh::Material);
}

}  // namespace quarn
