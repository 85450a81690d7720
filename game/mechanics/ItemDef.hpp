#pragma once
#include <cstdint>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/mechanics/PowerUpKind.hpp"

namespace quarn {

class Digger;

// An item the heroine can carry into or pick up during a run. It sits on an object of the game's item
// list; the object's name is the item's name, by which the save, the shop, cubes, gifts and the wheel
// refer to it. Activating it switches a flag or a component on her; the effects act where they belong.
class ItemDef : public eng::ComponentOf<ItemDef> {
 public:
  eng::Ref<eng::SceneObject> Icon;
  int32_t Cost = 0;

  bool StoreItem() const { return Cost > 0; }
  // Cost times the price multiplier of the level being built, rounded half to even.
  int32_t ActualCost() const;
  const std::string& Name() const { return Owner().Name(); }

  virtual bool IsActive(Digger& digger);
  virtual void Activate(Digger& digger);
  // True when the heroine is given and already has it active, or when an equal item is in items.
  virtual bool Redundant(const std::vector<ItemDef*>& items, Digger* digger);
  virtual bool Equals(const ItemDef& other) const;
  virtual PowerUpKind Kind() const { return PowerUpKind::None; }

  static void Describe(eng::TypeBuilder<ItemDef>& t);
};

}  // namespace quarn
