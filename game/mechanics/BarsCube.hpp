#pragma once
#include <vector>

#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// Barred window block: light falls through each side (0 left, 1 right) that has a tile within eight
// cells to shine on.
class BarsCube : public eng::ComponentOf<BarsCube, WorldObject> {
 public:
  static constexpr int Reach = 8;

  std::vector<eng::Ref<eng::SceneObject>> LightRays;

  // Replaces the base set-up: a bars cube has no walker.
  void Initialize() override;

  static void Describe(eng::TypeBuilder<BarsCube>& t);
};

}  // namespace quarn
