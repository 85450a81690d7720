#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// The hammer-fall boots: each landing strikes both neighbours.
class HeavyBootsDef : public eng::ComponentOf<HeavyBootsDef, ItemDef> {
 public:
  bool IsActive(Digger& digger) override;
  void Activate(Digger& digger) override;
  PowerUpKind Kind() const override { return PowerUpKind::HammerFall; }

  static void Describe(eng::TypeBuilder<HeavyBootsDef>& t) { t.Name("HeavyBootsDef").Base<ItemDef>(); }
};

}  // namespace quarn
