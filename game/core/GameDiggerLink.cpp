#include "game/core/GameDiggerLink.hpp"

#include "engine/platform/WallClock.hpp"
#include "game/core/Game.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

void GameDiggerLink::MakeNoise(eng::Vec3 position) {
  game_.MakeNoise(Noise(position));
}

void GameDiggerLink::NotifyBreak(WorldObject& wo, eng::Vec3 direction) {
  if (MissionManager::HasInstance()) MissionManager::Instance().NotifyBreak(wo, direction);
}

int GameDiggerLink::Combo() {
  return game_.Combo;
}

void GameDiggerLink::CoinGrabbed() {
  ++game_.CoinsGrabbed;
}

const std::vector<ItemDef*>& GameDiggerLink::Items() {
  items_.clear();
  for (const auto& ref : game_.Items)
    if (ItemDef* item = ref.Get()) items_.push_back(item);
  return items_;
}

ItemDef* GameDiggerLink::GetItem(const std::string& name) {
  return game_.GetItem(name);
}

std::string GameDiggerLink::ChooseGift() {
  if (!GiftManager::HasInstance()) return {};
  return GiftManager::Instance().Choose(game_.Owner().GetEngine().WallClock().Now()).Name;
}

void GameDiggerLink::RedeemGift(const std::string& itemName) {
  Gift(itemName).Redeem();
}

void GameDiggerLink::RegisterActivatePowerupEvent(const std::string& kind) {
  QuarnAnalytics::RegisterActivatePowerupEvent(kind);
}

bool GameDiggerLink::ShopMode() {
  return game_.ShopEnabled();
}

}  // namespace quarn
