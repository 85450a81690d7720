#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// The coin magnet: adds the "CoinMagnet" component to the heroine's object, which pulls coins to her.
class CoinMagnetDef : public eng::ComponentOf<CoinMagnetDef, ItemDef> {
 public:
  bool IsActive(Digger& digger) override;
  void Activate(Digger& digger) override;
  PowerUpKind Kind() const override { return PowerUpKind::CoinMagnet; }

  static void Describe(eng::TypeBuilder<CoinMagnetDef>& t) { t.Name("CoinMagnetDef").Base<ItemDef>(); }
};

}  // namespace quarn
