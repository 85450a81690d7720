#pragma once
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

class Digger;

// The power-up kinds; their names double as item names and save keys.
enum class PowerUpKind : int32_t {
  BombX1 = 0,
  BombX3 = 1,
  Parachute = 2,
  HardBoots = 3,
  HammerFall = 4,
  CoinMagnet = 5,
  FireWeapon = 6,
  Armor = 7,
  None = 8,
};

// Base of every item the heroine can carry into or pick up during a run. An item is an object of the
// game controller's item list; the object's name is the item's name.
class ItemDef : public eng::ComponentOf<ItemDef> {
 public:
  eng::Ref<eng::SceneObject> Icon;
  int32_t Cost = 0;

  bool StoreItem() const { return Cost > 0; }

  virtual bool IsActive(Digger& digger);
  virtual void Activate(Digger& digger);
  virtual bool Redundant(const std::vector<ItemDef*>& items, Digger* digger);
  virtual bool Equals(const ItemDef& other) const;
  virtual PowerUpKind Kind() const { return PowerUpKind::None; }

  static void Describe(eng::TypeBuilder<ItemDef>& t);
};

}  // namespace quarn
