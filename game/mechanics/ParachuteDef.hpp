#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// The parachute: she falls slowly and glides diagonally.
class ParachuteDef : public eng::ComponentOf<ParachuteDef, ItemDef> {
 public:
  bool IsActive(Digger& digger) override;
  void Activate(Digger& digger) override;
  PowerUpKind Kind() const override { return PowerUpKind::Parachute; }

  static void Describe(eng::TypeBuilder<ParachuteDef>& t) { t.Name("ParachuteDef").Base<ItemDef>(); }
};

}  // namespace quarn
