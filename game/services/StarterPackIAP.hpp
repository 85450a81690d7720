#pragma once
#include <array>
#include <utility>

#include "game/services/IAP.hpp"

namespace quarn {

// A starter pack: premium currency, save-me coins, power-ups and three characters, the same in every
// pack; only the price and the discount differ.
class StarterPackIAP : public IAP {
 public:
  static constexpr int HardCurrency = 20;
  static constexpr int SaveMeCoins = 20;
  static constexpr std::array<std::pair<const char*, int>, 4> PowerUps{
      {{"BombX3", 2}, {"Armor", 2}, {"Parachute", 1}, {"FireWeapon", 1}}};
  static constexpr std::array<const char*, 3> Characters{"Marigold", "Sable", "Lark"};

  StarterPackIAP(int discount, int priceTier) : Discount(discount), tier_(priceTier) {}
  const int Discount;

  std::string ReferenceName() const override;
  std::string ProductId() const override;
  ProductType GetProductType() const override { return ProductType::Consumable; }
  int PriceTier() const override { return tier_; }
  std::string ItemType() const override { return "StarterPack"; }
  std::string ReviewScreenshotFileName() const override { return "starter-pack.png"; }
  void ProcessPurchase(const eng::StorePurchase& purchase) override;

 private:
  int tier_;
};

}  // namespace quarn
