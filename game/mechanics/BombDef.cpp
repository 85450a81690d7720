/*
 * Adds bombs on top of those already held; two bomb items are equal only if the base comparison
 * holds and their Count matches.
 */
#include "game/mechanics/BombDef.hpp"

#include "game/mechanics/Digger.hpp"

namespace quarn {

void BombDef::Activate(Digger& digger) {
  digger.Bombs += Count;
}

bool BombDef::Equals(const ItemDef& other) const {
  const auto* bomb = dynamic_cast<const BombDef*>(&other);
  return ItemDef::Equals(other) && bomb && bomb->Count == Count;
}

void BombDef::Describe(eng::TypeBuilder<BombDef>& t) {
  t.Name("BombDef").Base<ItemDef>();
  t.Field("Count", &BombDef::Count);
}

}  // namespace quarn
