#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// The fire hammer: blows reach one tile further and set what they break alight.
class FireWeaponDef : public eng::ComponentOf<FireWeaponDef, ItemDef> {
 public:
  bool IsActive(Digger& digger) override;
  void Activate(Digger& digger) override;
  PowerUpKind Kind() const override { return PowerUpKind::FireWeapon; }

  static void Describe(eng::TypeBuilder<FireWeaponDef>& t) { t.Name("FireWeaponDef").Base<ItemDef>(); }
};

}  // namespace quarn
