#pragma once
#include "game/services/IAP.hpp"

namespace quarn {

// A character: owned for good once bought; bought as the character deal, it also brings save-me coins.
class CharacterIAP : public IAP {
 public:
  explicit CharacterIAP(std::string name) : Name(std::move(name)) {}
  const std::string Name;

  // Set by the character-deal offer while its purchase runs; kept per engine.
  static bool& IsADeal();

  std::string ReferenceName() const override { return "Character" + Name; }
  std::string ProductId() const override;
  ProductType GetProductType() const override { return ProductType::NonConsumable; }
  int PriceTier() const override { return 1; }
  std::string ItemType() const override { return "Character"; }
  std::string DescriptionKey() const override { return "CharacterStoreDescription"; }
  std::string ReviewScreenshotFileName() const override { return "character.png"; }
  void ProcessPurchase(const eng::StorePurchase& purchase) override;
};

}  // namespace quarn
