#pragma once
#include "game/services/PackIAP.hpp"
#include "game/services/PackRecords.hpp"

namespace quarn {

// A save-me coin pack: grants Size save-me coins.
class SaveMePackIAP : public PackIAP {
 public:
  explicit SaveMePackIAP(const SaveMePackOLD& pack)
      : PackIAP("SaveMePack", "quarn.savemepack", pack.Size, pack.Discount, pack.PriceTier) {}

  std::string ReviewScreenshotFileName() const override { return Size >= 200 ? "lives2.png" : "lives1.png"; }
  void ProcessPurchase(const eng::StorePurchase& purchase) override;
};

}  // namespace quarn
