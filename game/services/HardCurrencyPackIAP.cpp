#include "game/services/HardCurrencyPackIAP.hpp"

#include "game/progression/SaveGame.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

std::string HardCurrencyPackIAP::ReferenceName() const {
  std::string name = "HardCurrencyPack" + std::to_string(Size);
  if (Discount != 0) name += "_" + std::to_string(Discount) + "Off";
  return name;
}

std::string HardCurrencyPackIAP::ProductId() const {
  std::string id = "quarn.hardcurrencypack" + std::to_string(Size);
  if (Discount != 0) id += "_discount_" + std::to_string(Discount);
  return id;
}

void HardCurrencyPackIAP::ProcessPurchase(const eng::StorePurchase&) {
  SaveGame& save = SaveGame::Instance();
  save.SetHardCurrency(save.HardCurrency() + Size);
  QuarnAnalytics::RegisterEarnVirtualCurrencyEvent(QuarnAnalytics::HardCurrency, Size);
  save.Save(false);
}

}  // namespace quarn
