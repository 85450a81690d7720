/*
 * Adds the pack's Size to the saved premium currency, reports the gain to analytics and then
 * saves, all in one call.
 */
#include "game/services/HardCurrencyPackIAP.hpp"

#include "game/progression/SaveGame.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

void HardCurrencyPackIAP::ProcessPurchase(const eng::StorePurchase&) {
  SaveGame& save = SaveGame::Instance();
  save.SetHardCurrency(save.HardCurrency() + Size);
  QuarnAnalytics::RegisterEarnVirtualCurrencyEvent(QuarnAnalytics::HardCurrency, Size);
  save.Save(false);
}

}  // namespace quarn
