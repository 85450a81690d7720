#pragma once
#include "game/services/IAP.hpp"
#include "game/services/PackRecords.hpp"

namespace quarn {

// A save-me coin pack: grants Size save-me coins.
class SaveMePackIAP : public IAP {
 public:
  explicit SaveMePackIAP(const SaveMePackOLD& pack)
      : Size(pack.Size), Discount(pack.Discount), tier_(pack.PriceTier) {}
  const int Size;
  const int Discount;

  std::string ReferenceName() const override;
  std::string ProductId() const override;
  ProductType GetProductType() const override { return ProductType::Consumable; }
  int PriceTier() const override { return tier_; }
  std::string ItemType() const override { return "SaveMePack"; }
  std::string ReviewScreenshotFileName() const override { return Size >= 200 ? "lives2.png" : "lives1.png"; }
  void ProcessPurchase(const eng::StorePurchase& purchase) override;

 private:
  int tier_;
};

}  // namespace quarn
