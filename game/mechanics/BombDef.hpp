#pragma once
#include <cstdint>

#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// Bombs for the bomb button: Count more to carry ("BombX1" gives one, "BombX3" three).
class BombDef : public eng::ComponentOf<BombDef, ItemDef> {
 public:
  int32_t Count = 1;

  void Activate(Digger& digger) override;
  bool Equals(const ItemDef& other) const override;
  PowerUpKind Kind() const override { return PowerUpKind::BombX1; }

  static void Describe(eng::TypeBuilder<BombDef>& t);
};

}  // namespace quarn
