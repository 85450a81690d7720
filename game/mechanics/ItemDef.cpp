/*
 * Supplies the defaults that item classes override: never active, and no effect on activation.
 */
#include "game/mechanics/ItemDef.hpp"

#include <typeinfo>

namespace quarn {

bool ItemDef::IsActive(Digger&) {
  return false;
}

void ItemDef::Activate(Digger&) {}

// An item is redundant when its effect is already on or an equal one is listed; a null digger
// skips the first test.
bool ItemDef::Redundant(const std::vector<ItemDef*>& items, Digger* digger) {
  if (digger && IsActive(*digger)) return true;
  for (const ItemDef* item : items)
    if (item && Equals(*item)) return true;
  return false;
}

bool ItemDef::Equals(const ItemDef& other) const {
  return typeid(*this) == typeid(other) && Cost == other.Cost;
}

void ItemDef::Describe(eng::TypeBuilder<ItemDef>& t) {
  t.Name("ItemDef").Base<eng::Component>();
  t.Field("Icon", &ItemDef::Icon).Field("Cost", &ItemDef::Cost);
}

}  // namespace quarn
