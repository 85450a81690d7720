#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// Bombs: adds Count to the heroine's bomb stock.
class BombDef : public eng::ComponentOf<BombDef, ItemDef> {
 public:
  int32_t Count = 1;

  void Activate(Digger& digger) override;
  bool Equals(const ItemDef& other) const override;
  PowerUpKind Kind() const override { return PowerUpKind::BombX1; }

  static void Describe(eng::TypeBuilder<BombDef>& t);
};

}  // namespace quarn
