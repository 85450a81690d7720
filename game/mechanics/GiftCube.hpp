#pragma once
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// The daily gift block: shows the gift the schedule hands out now and redeems it when the heroine
// breaks it. Other hitters do nothing to it.
class GiftCube : public eng::ComponentOf<GiftCube, WorldObject> {
 public:
  eng::Ref<eng::SceneObject> IconParent;
  eng::Vec3 IconScale{1, 1, 1};
  // The gift's item name; empty when no gift was due.
  std::string Gift;

  void OnStart() override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;

  static void Describe(eng::TypeBuilder<GiftCube>& t);
};

}  // namespace quarn
