#include "game/services/SaveMePackIAP.hpp"

#include "game/progression/SaveGame.hpp"

namespace quarn {

std::string SaveMePackIAP::ReferenceName() const {
  std::string name = "SaveMePack" + std::to_string(Size);
  if (Discount != 0) name += "_" + std::to_string(Discount) + "Off";
  return name;
}

std::string SaveMePackIAP::ProductId() const {
  std::string id = "quarn.savemepack" + std::to_string(Size);
  if (Discount != 0) id += "_discount_" + std::to_string(Discount);
  return id;
}

void SaveMePackIAP::ProcessPurchase(const eng::StorePurchase&) {
  SaveGame& save = SaveGame::Instance();
  save.SetSaveMeCoins(save.SaveMeCoins() + Size);
  save.Save(false);
}

}  // namespace quarn
