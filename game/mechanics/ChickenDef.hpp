#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// The chicken companion: the game controller brings one into the tower.
class ChickenDef : public eng::ComponentOf<ChickenDef, ItemDef> {
 public:
  bool IsActive(Digger& digger) override;
  void Activate(Digger& digger) override;

  static void Describe(eng::TypeBuilder<ChickenDef>& t) { t.Name("ChickenDef").Base<ItemDef>(); }
};

}  // namespace quarn
