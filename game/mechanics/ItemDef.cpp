#include "game/mechanics/ItemDef.hpp"

#include "engine/base/Mathx.hpp"
#include "game/core/GameVars.hpp"
#include "game/world/World.hpp"

namespace quarn {

int32_t ItemDef::ActualCost() const {
  int level = World::HasInstance() ? World::Instance().LoadingLevel() : 0;
  float price = static_cast<float>(Cost) * GameVars::StoreLevelMultiplierFor(level);
  return static_cast<int32_t>(eng::Mathx::RoundHalfEven(price));
}

bool ItemDef::IsActive(Digger&) {
  return false;
}

void ItemDef::Activate(Digger&) {}

bool ItemDef::Redundant(const std::vector<ItemDef*>& items, Digger* digger) {
  if (digger && IsActive(*digger)) return true;
  for (const ItemDef* item : items)
    if (item && item->Equals(*this)) return true;
  return false;
}

bool ItemDef::Equals(const ItemDef& other) const {
  return &Type() == &other.Type() && Cost == other.Cost;
}

void ItemDef::Describe(eng::TypeBuilder<ItemDef>& t) {
  t.Name("ItemDef").Base<eng::Component>();
  t.Field("Icon", &ItemDef::Icon);
  t.Field("Cost", &ItemDef::Cost);
}

}  // namespace quarn
