#pragma once
#include <string>

#include "engine/object/Component.hpp"

namespace quarn {

// The dragon's skin for the tower in force: on its first frame `Mesh` and `Material` become the
// Halloween pair in the Halloween tower and the default pair otherwise; the dragon's drawer reads them.
// A mesh names the prefix of the parts' art recipes ("Dragon" gives "Dragon.Body", "Dragon.Head", ...),
// a material the palette they are painted in ("Halloween": the Halloween tower's entries).
class DragonMesh : public eng::ComponentOf<DragonMesh> {
 public:
  std::string DefaultDragonMesh, HalloweenDragonMesh;
  std::string DefaultDragonMaterial, HalloweenDragonMaterial;
  std::string Mesh, Material;  // the chosen pair

  static constexpr const char* HalloweenPalette = "Halloween";
  // The palette offset of the chosen material (0 or 16); -1 before a pair is chosen.
  int Bank() const;

  void OnStart() override;
  static void Describe(eng::TypeBuilder<DragonMesh>& t);
};

}  // namespace quarn
