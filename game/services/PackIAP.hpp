#pragma once
#include <string>
#include <utility>

#include "game/services/IAP.hpp"

namespace quarn {

// A consumable pack of one currency: Size of it, sold at a price tier, maybe at a discount. The pack's
// kind gives the stem of its reference name ("HardCurrencyPack") and of its product identifier
// ("quarn.hardcurrencypack"); a discounted pack adds its discount to both.
class PackIAP : public IAP {
 public:
  PackIAP(std::string nameStem, std::string idStem, int size, int discount, int tier)
      : Size(size),
        Discount(discount),
        nameStem_(std::move(nameStem)),
        idStem_(std::move(idStem)),
        tier_(tier) {}
  const int Size;
  const int Discount;

  std::string ReferenceName() const override;
  std::string ProductId() const override;
  ProductType GetProductType() const override { return ProductType::Consumable; }
  int PriceTier() const override { return tier_; }
  std::string ItemType() const override { return nameStem_; }

 private:
  std::string nameStem_, idStem_;
  int tier_;
};

}  // namespace quarn
