/*
 * Grants a bought character by marking it as owned in the save, with extra coins when the deal
 * flag of the current engine is set.
 */
#include "game/services/CharacterIAP.hpp"

#include "engine/physics/EngineLocal.hpp"
#include "game/core/GameVars.hpp"
#include "game/progression/Character.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

namespace {
struct DealFlag {
  explicit DealFlag(eng::Engine&) {}
  bool value = false;
};
}  // namespace

bool& CharacterIAP::IsADeal() {
  return eng::EngineLocal<DealFlag>::Of(eng::Engine::Current()).value;
}

std::string CharacterIAP::ProductId() const {
  return Character::ProductIdOf(Name);
}

void CharacterIAP::ProcessPurchase(const eng::StorePurchase&) {
  SaveGame& save = SaveGame::Instance();
  save.SetCharacterOwned(Name, true);
  // The flag is not cleared here; whoever sets it must reset it, or the next character bought
  // brings coins too.
  if (IsADeal()) save.SetSaveMeCoins(save.SaveMeCoins() + GameVars::CharacterDealSaveMeCoins);
  save.Save(false);
}

}  // namespace quarn
