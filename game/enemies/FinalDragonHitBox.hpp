#pragma once
#include "engine/object/Ref.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

class FinalDragon;

// A cell of the final dragon's body: blows on it are blows on the dragon. Once the dragon is dead the
// body no longer blocks.
class FinalDragonHitBox : public eng::ComponentOf<FinalDragonHitBox, WorldObject> {
 public:
  eng::Ref<FinalDragon> Dragon;

  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;
  void OnFixedStep() override;

  static void Describe(eng::TypeBuilder<FinalDragonHitBox>& t);
};

}  // namespace quarn
