#include "game/core/GameDiggerLink.hpp"

#include "game/core/Game.hpp"
#include "game/mechanics/BombDef.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/MissionManager.hpp"

namespace quarn {

void GameDiggerLink::MakeNoise(eng::Vec3 position) {
  game_.MakeNoise(Noise(position));
}

bool GameDiggerLink::ActivateItem(const std::string& name, quarn::Digger& digger) {
  ItemDef* item = game_.GetItem(name);
  if (!item) return false;
  item->Activate(digger);
  return true;
}

void GameDiggerLink::UpdateMissionProgress(Mission mission) {
  MissionManager::Count(mission == Mission::KillFromBelow ? MissionType::KillFromBelow
                                                          : MissionType::KillWhileFalling);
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

eng::SceneObject* GameDiggerLink::ObjectOnFireParticles() {
  return game_.ObjectOnFireParticles.Get();
}

std::vector<std::string> GameDiggerLink::ItemNames() {
  std::vector<std::string> names;
  for (const auto& ref : game_.Items)
    if (ItemDef* item = ref.Get()) names.push_back(item->Name());
  return names;
}

bool GameDiggerLink::HasItem(const std::string& name) {
  return game_.GetItem(name) != nullptr;
}

int GameDiggerLink::ItemCost(const std::string& name) {
  ItemDef* item = game_.GetItem(name);
  return item ? item->Cost : 0;
}

int GameDiggerLink::ItemActualCost(const std::string& name) {
  ItemDef* item = game_.GetItem(name);
  return item ? item->ActualCost() : 0;
}

bool GameDiggerLink::ItemIsBomb(const std::string& name) {
  return dynamic_cast<BombDef*>(game_.GetItem(name)) != nullptr;
}

bool GameDiggerLink::ItemActive(const std::string& name, quarn::Digger& digger) {
  ItemDef* item = game_.GetItem(name);
  return item && item->IsActive(digger);
}

bool GameDiggerLink::ItemRedundant(const std::string& name, const std::vector<std::string>& chosen,
                                   quarn::Digger* digger) {
  ItemDef* item = game_.GetItem(name);
  if (!item) return false;
  std::vector<ItemDef*> items;
  for (const std::string& other : chosen)
    if (ItemDef* o = game_.GetItem(other)) items.push_back(o);
  return item->Redundant(items, digger);
}

eng::SceneObject* GameDiggerLink::ItemIcon(const std::string& name) {
  ItemDef* item = game_.GetItem(name);
  return item ? item->Icon.Get() : nullptr;
}

bool GameDiggerLink::ShopMode() {
  return game_.ShopEnabled();
}

}  // namespace quarn
