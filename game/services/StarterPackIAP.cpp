/*
 * Builds the starter pack's store names from its discount and, on purchase, grants the whole
 * content into the save game.
 */
#include "game/services/StarterPackIAP.hpp"

#include "game/progression/SaveGame.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

std::string StarterPackIAP::ReferenceName() const {
  return Discount != 0 ? "StarterPack_" + std::to_string(Discount) + "Off" : "StarterPack";
}

// A discount of 30 gives quarn.starterpack_discount_30 and 0 gives the plain id, so each discount
// is a product of its own.
std::string StarterPackIAP::ProductId() const {
  return Discount != 0 ? "quarn.starterpack_discount_" + std::to_string(Discount) : "quarn.starterpack";
}

void StarterPackIAP::ProcessPurchase(const eng::StorePurchase&) {
  SaveGame& save = SaveGame::Instance();
  save.SetHardCurrency(save.HardCurrency() + HardCurrency);
  save.SetSaveMeCoins(save.SaveMeCoins() + SaveMeCoins);
  for (const auto& [kind, count] : PowerUps) save.IncreasePowerUpCount(kind, count);
  for (const char* name : Characters) save.SetCharacterOwned(name, true);
  QuarnAnalytics::RegisterEarnVirtualCurrencyEvent(QuarnAnalytics::HardCurrency, HardCurrency);
  // Comes last, so that the save holds the whole grant.
  save.Save(false);
}

}  // namespace quarn
