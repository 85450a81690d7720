#pragma once
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// A power-up from the player's stock, placed in the tower: the heroine breaks it to use one.
// Kinds and items are named as the save and the item list name them ("BombX1", "Parachute", ...).
class PowerUpCube : public eng::ComponentOf<PowerUpCube, WorldObject> {
 public:
  eng::Ref<eng::SceneObject> IconParent;
  // The stock counter's text; its parent badge is hidden in the tower.
  eng::Ref<eng::SceneObject> Counter;
  eng::Vec3 IconScale{1, 1, 1};
  // The item granted; null until Setup found it.
  eng::Ref<ItemDef> Item;
  std::string PowerUp = "None";

  // A bomb cube grants the three-bomb item while three or more bombs are in stock.
  void Setup(const std::string& kind);
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;

  static void Describe(eng::TypeBuilder<PowerUpCube>& t);

 private:
  int itemCount_ = 0;
};

}  // namespace quarn
