#pragma once
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

// The fortune wheel: the controller shows it, after a rewarded advert when one is available.
class FortuneDef : public eng::ComponentOf<FortuneDef, ItemDef> {
 public:
  void Activate(Digger& digger) override;

  static void Describe(eng::TypeBuilder<FortuneDef>& t) { t.Name("FortuneDef").Base<ItemDef>(); }
};

}  // namespace quarn
