/*
 * Turns a pack record into a store entry by handing fixed name stems to the base class, so Size
 * 100 without a discount sells as quarn.hardcurrencypack100.
 */
#pragma once
#include "game/services/PackIAP.hpp"
#include "game/services/PackRecords.hpp"

namespace quarn {

// A premium-currency pack: grants Size premium currency.
class HardCurrencyPackIAP : public PackIAP {
 public:
  explicit HardCurrencyPackIAP(const HardCurrencyPack& pack)
      : PackIAP("HardCurrencyPack", "quarn.hardcurrencypack", pack.Size, pack.Discount, pack.PriceTier) {}

  std::string ReviewScreenshotFileName() const override { return "hard-currency-pack.png"; }
  void ProcessPurchase(const eng::StorePurchase& purchase) override;
};

}  // namespace quarn
