/*
 * Answers the heroine and the cubes from the controller's state and from the gift, mission and
 * character managers. Managers and GUI that may be absent are checked on each call, and the answer
 * is then empty, false or no action. Notices go through RunNotices, and the controller must
 * outlive this link.
 */
#include "game/core/GameDiggerLink.hpp"

#include "game/screens/RunNotices.hpp"

#include "engine/platform/WallClock.hpp"
#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/screens/TryCharacterView.hpp"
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

// Unset references are left out, so an index here need not match one in the controller's list. The
// next call refills the same buffer, which makes a kept reference change under its holder.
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
  // An empty name stands for no gift; the wall clock passed below lets the choice depend on the
  // real time.
  if (!GiftManager::HasInstance()) return {};
  return GiftManager::Instance().Choose(game_.Owner().GetEngine().WallClock().Now()).Name;
}

void GameDiggerLink::RedeemGift(const std::string& itemName) {
  Gift(itemName).Redeem();
}

bool GameDiggerLink::HasPendingCharacters() {
  return Characters::HasInstance() && !Characters::Instance().PendingList().empty();
}

void GameDiggerLink::ShowTryCharacterView() {
  if (auto* view = Gui::HasInstance() ? Gui::Views().Get<TryCharacterView>("TryCharacterView") : nullptr)
    view->ShowAnimated();
}

void GameDiggerLink::RegisterActivatePowerupEvent(const std::string& kind) {
  QuarnAnalytics::RegisterActivatePowerupEvent(kind);
}

bool GameDiggerLink::ShopMode() {
  return game_.ShopEnabled();
}

void GameDiggerLink::ShowItemGet(const std::string& itemName) {
  RunNotices::ShowItemGet(itemName, false);
}

void GameDiggerLink::RefreshPowerUpCounters() {
  RunNotices::RefreshPowerUpCounters();
}

}  // namespace quarn
