#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// Armor: absorbs one hit and strikes the hitter back.
class ArmorDef : public eng::ComponentOf<ArmorDef, ItemDef> {
 public:
  bool IsActive(Digger& digger) override;
  void Activate(Digger& digger) override;
  PowerUpKind Kind() const override { return PowerUpKind::Armor; }

  static void Describe(eng::TypeBuilder<ArmorDef>& t) { t.Name("ArmorDef").Base<ItemDef>(); }
};

}  // namespace quarn
