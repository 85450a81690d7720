#pragma once
#include <string>

#include "engine/object/Component.hpp"

namespace quarn {

// The dragon's skin for the tower in force: on its first frame `Mesh` and `Material` become the
// Halloween pair in the Halloween tower and the default pair otherwise; the dragon's drawer reads them.
class DragonMesh : public eng::ComponentOf<DragonMesh> {
 public:
  std::string DefaultDragonMesh, HalloweenDragonMesh;
  std::string DefaultDragonMaterial, HalloweenDragonMaterial;
  std::string Mesh, Material;  // the chosen pair

  void OnStart() override;
  static void Describe(eng::TypeBuilder<DragonMesh>& t);
};

}  // namespace quarn
