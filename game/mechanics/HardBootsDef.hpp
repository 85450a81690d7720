#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// Hard boots: hits from below are ignored for the rest of the run.
class HardBootsDef : public eng::ComponentOf<HardBootsDef, ItemDef> {
 public:
  bool IsActive(Digger& digger) override;
  void Activate(Digger& digger) override;
  PowerUpKind Kind() const override { return PowerUpKind::HardBoots; }

  static void Describe(eng::TypeBuilder<HardBootsDef>& t);
};

}  // namespace quarn
