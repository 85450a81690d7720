/*
 * Picks the dragon's mesh and material names once, at start, and translates the material into a
 * palette offset for the drawer.
 */
#include "game/effects/DragonMesh.hpp"

#include "game/core/Game.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldKeyframe.hpp"

namespace quarn {

void DragonMesh::OnStart() {
  // The game's world wins over the World instance, and with neither the default skin is used.
  const WorldEvent world = Game::HasInstance()    ? Game::Instance().CurrentWorld()
                           : World::HasInstance() ? World::Instance().CurrentWorld()
                                                  : WorldEvent::Default;
  const bool halloween = world == WorldEvent::Halloween;
  Mesh = halloween ? HalloweenDragonMesh : DefaultDragonMesh;
  Material = halloween ? HalloweenDragonMaterial : DefaultDragonMaterial;
}

int DragonMesh::Bank() const {
  // An empty mesh name yields -1, which makes the drawer keep the tower's own bank.
  if (Mesh.empty()) return -1;
  // The material's name decides, not the event, so any name but "Halloween" gives offset 0.
  return Material == HalloweenPalette ? int(WorldKeyframe::PaletteSize / 2) : 0;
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
