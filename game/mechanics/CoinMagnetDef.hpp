#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// The coin magnet: adds a CoinMagnet to the heroine's object, which pulls coins to her, and keeps it in
// her CoinMagnet field.
class CoinMagnetDef : public eng::ComponentOf<CoinMagnetDef, ItemDef> {
 public:
  bool IsActive(Digger& digger) override;
  void Activate(Digger& digger) override;
  PowerUpKind Kind() const override { return PowerUpKind::CoinMagnet; }

  static void Describe(eng::TypeBuilder<CoinMagnetDef>& t) { t.Name("CoinMagnetDef").Base<ItemDef>(); }
};

}  // namespace quarn
