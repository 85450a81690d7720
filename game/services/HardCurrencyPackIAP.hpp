#pragma once
#include "game/services/IAP.hpp"
#include "game/services/PackRecords.hpp"

namespace quarn {

// A premium-currency pack: grants Size premium currency.
class HardCurrencyPackIAP : public IAP {
 public:
  explicit HardCurrencyPackIAP(const HardCurrencyPack& pack)
      : Size(pack.Size), Discount(pack.Discount), tier_(pack.PriceTier) {}
  const int Size;
  const int Discount;

  std::string ReferenceName() const override;
  std::string ProductId() const override;
  ProductType GetProductType() const override { return ProductType::Consumable; }
  int PriceTier() const override { return tier_; }
  std::string ItemType() const override { return "HardCurrencyPack"; }
  std::string ReviewScreenshotFileName() const override { return "hard-currency-pack.png"; }
  void ProcessPurchase(const eng::StorePurchase& purchase) override;

 private:
  int tier_;
};

}  // namespace quarn
