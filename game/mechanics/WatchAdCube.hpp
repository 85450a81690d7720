#pragma once
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// The crowned block of the try-a-character offer: breaking it opens the offer while characters are
// still to be won.
class WatchAdCube : public eng::ComponentOf<WatchAdCube, WorldObject> {
 public:
  eng::Ref<eng::SceneObject> Crown;

  void OnStart() override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;

  static void Describe(eng::TypeBuilder<WatchAdCube>& t);
};

}  // namespace quarn
