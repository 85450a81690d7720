/*
 * Answers the tower's questions about the run by passing them on to the game controller, the save,
 * the GUI, the ads and the game clock. Most calls read the state of the moment and store nothing,
 * but releasing a section raises the game's count of enemies left alive. The GUI, ad and gift
 * managers may be absent, which reads as "no"; the save is used without such a test, so it must be
 * reachable by then.
 */
#include "game/core/GameWorldLink.hpp"

#include "engine/render/Camera.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/PowerUpKind.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/AdManager.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/WorldObjectType.hpp"

namespace quarn {

WorldEvent GameWorldLink::CurrentWorld() {
  return game_.CurrentWorld();
}

WorldObject* GameWorldLink::Digger() {
  return game_.Digger.Get();
}

WorldObject* GameWorldLink::LiveChicken() {
  // Callers get null both when there is no chicken and when it is already broken.
  WorldObject* chicken = game_.Chicken.Get();
  return chicken && !chicken->Broken() ? chicken : nullptr;
}

eng::Camera* GameWorldLink::GameCamera() {
  // The type is qualified because this method's own name hides it here.
  quarn::GameCamera* camera = game_.GameCamera.Get();
  return camera ? camera->Camera.Get() : nullptr;
}

eng::SceneObject* GameWorldLink::ObjectOnFireParticles() {
  return game_.ObjectOnFireParticles.Get();
}

bool GameWorldLink::Started() {
  return game_.Started;
}

bool GameWorldLink::GuiReady() {
  return Gui::HasInstance() && Gui::Instance().Ready();
}

void GameWorldLink::OnLevelComplete() {
  game_.OnLevelComplete();
}

void GameWorldLink::ShowInterstitial() {
  game_.ShowInterstitial();
}

bool GameWorldLink::VideoAdShowing() {
  return AdManager::HasInstance() && AdManager::Instance().ShowingVideo();
}

void GameWorldLink::OnSectionReleased(TileMap& map) {
  // The creatures the tower tags by kind; those still standing were left alive in this level.
  released_.clear();
  // Clearing kept the reserved capacity, so this allocates only if a section yields more than 1024
  // objects.
  map.CollectObjects(released_, true);
  for (const WorldObject* wo : released_) {
    if (Movable::IsEnemy(wo) && !wo->Broken()) ++game_.EnemiesLeftAliveInLevel;
  }
}

bool GameWorldLink::TutorialComplete() {
  return SaveGame::Instance().TutorialComplete();
}

std::vector<std::string> GameWorldLink::OfferablePowerUps() {
  // The gift block already hands out its kind in this run; a selector offering it too would be a repeat.
  PowerUpKind gifted = PowerUpKind::None;
  // Without a manager or a gift, the kind stays None.
  if (GiftManager::HasInstance())
    if (const ItemDef* gift = GiftManager::Instance().GetGiftItemDef()) gifted = gift->Kind();
  std::vector<std::string> kinds;
  SaveGame& save = SaveGame::Instance();
  for (int k = 0; k < PowerUpKindCount; ++k) {
    const auto kind = PowerUpKind(k);
    if (kind == PowerUpKind::BombX3 || kind == gifted) continue;
    // BombX3 is left out whatever the save holds; other kinds need a count above 0.
    if (save.GetPowerUpCount(ToString(kind)) > 0) kinds.emplace_back(ToString(kind));
  }
  return kinds;
}

bool GameWorldLink::ShopEnabled() {
  return game_.ShopEnabled();
}

bool GameWorldLink::GamePaused() {
  return GameTime::Paused();
}

void GameWorldLink::PauseGame(bool pause) {
  if (pause)
    GameTime::Pause();
  else
    GameTime::Resume();
}

}  // namespace quarn
