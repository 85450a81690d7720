#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

// Shows the dragon model of the tower in play: the Halloween one in the Halloween tower, else the default.
class PickDragon : public eng::ComponentOf<PickDragon> {
 public:
  eng::Ref<eng::SceneObject> DefaultDragon;
  eng::Ref<eng::SceneObject> HalloweenDragon;

  void OnStart() override;

  static void Describe(eng::TypeBuilder<PickDragon>& t);
};

}  // namespace quarn
