/*
 * Adds the pack's Size to the saved save-me coins, then writes the save.
 */
#include "game/services/SaveMePackIAP.hpp"

#include "game/progression/SaveGame.hpp"

namespace quarn {

void SaveMePackIAP::ProcessPurchase(const eng::StorePurchase&) {
  SaveGame& save = SaveGame::Instance();
  save.SetSaveMeCoins(save.SaveMeCoins() + Size);
  save.Save(false);
}

}  // namespace quarn
