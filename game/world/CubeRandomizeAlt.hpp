#pragma once
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/CubeRandomizer.hpp"

namespace quarn {

// One of two alternative tiles; with InactiveAlternative, one time in three neither.
class CubeRandomizeAlt : public eng::ComponentOf<CubeRandomizeAlt, CubeRandomizer> {
 public:
  eng::Ref<eng::SceneObject> Alternative;
  bool InactiveAlternative = false;

  void Randomize(TileMap& section) override;
  static void Describe(eng::TypeBuilder<CubeRandomizeAlt>& t);
};

}  // namespace quarn
