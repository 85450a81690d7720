/*
 * Forwards the heroine's requests to the running game, looking it up again on each call instead of
 * keeping a pointer, so the link works before a game exists and after it is gone. Without a game,
 * time fades fall back to the base class and the other game calls do nothing or return an empty
 * list. Missions and the store are reached through their own singletons, independent of the game.
 */
#include "game/mechanics/DiggerDamageGameLink.hpp"

#include <algorithm>

#include "engine/loop/Engine.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/services/Purchaser.hpp"

namespace quarn {

namespace {
Game* TheGame() {
  return Game::HasInstance() ? &Game::Instance() : nullptr;
}
}  // namespace

eng::Routine DiggerDamageGameLink::FadeTime(float timeScale, float pitch, float length) {
  // Not a coroutine itself: it hands the chosen routine to the caller, who must run it for the
  // fade to happen.
  if (Game* g = TheGame()) return g->FadeTime(timeScale, pitch, length);
  return DiggerDamageLink::FadeTime(timeScale, pitch, length);
}

void DiggerDamageGameLink::ResetFadeTime() {
  if (Game* g = TheGame())
    g->ResetFadeTime();
  else
    DiggerDamageLink::ResetFadeTime();
}

void DiggerDamageGameLink::HideInGameButtons() {
  if (Game* g = TheGame()) g->HideInGameButtons();
}

void DiggerDamageGameLink::ShowInGameButtons() {
  if (Game* g = TheGame()) g->ShowInGameButtons();
}

void DiggerDamageGameLink::ScreenFlash() {
  Game* g = TheGame();
  GameCamera* camera = g ? g->GameCamera.Get() : nullptr;
  // The game, its camera and the flash may each be absent; the flash is held as a plain component,
  // so its Play is called by name.
  if (eng::Component* flash = camera ? camera->ScreenFlash.Get() : nullptr) flash->Call("Play");
}

void DiggerDamageGameLink::SetWorldVolume(float decibels) {
  // The mixer belongs to the engine and is reached through the game's object, so without a game
  // the volume stays as it is.
  if (Game* g = TheGame()) g->Owner().GetEngine().AudioMixer().SetFloat(Game::WorldVolume, decibels);
}

void DiggerDamageGameLink::FixCurrentCharacter() {
  if (Game* g = TheGame()) g->FixCurrentCharacter();
}

void DiggerDamageGameLink::Restart(bool changeTower) {
  if (Game* g = TheGame()) g->Restart(changeTower);
}

std::vector<ItemDef*> DiggerDamageGameLink::Items() {
  std::vector<ItemDef*> items;
  if (Game* g = TheGame())
    for (auto& ref : g->Items)
      if (ItemDef* item = ref.Get()) items.push_back(item);
  return items;
}

void DiggerDamageGameLink::ActivateChicken() {
  if (Game* g = TheGame()) g->ActivateChicken();
}

void DiggerDamageGameLink::DiggerKilledEnemy(WorldObject& enemy) {
  if (Game* g = TheGame()) g->DiggerKilledEnemy(enemy);
}

void DiggerDamageGameLink::CountLevelKill() {
  if (Game* g = TheGame()) ++g->LevelKillCount;
}

void DiggerDamageGameLink::UpdateMission(MissionType type) {
  MissionManager::Count(type);
}

std::vector<int> DiggerDamageGameLink::CurrentMissionProgress() {
  // Checked first so that asking for progress does not require a mission manager;
  // Digger::SaveProgress ignores the empty answer.
  if (!MissionManager::HasInstance()) return {};
  MissionSet* set = MissionManager::Instance().CurrentMissionSet();
  if (!set) return {};
  std::vector<int> progress;
  for (const MissionStatus& m : set->Missions) progress.push_back(m.Progress);
  return progress;
}

// True only if purchases are in use and the store lists the character's product. The deal routine
// is still the inherited one, which refuses at once, so DieRoutine moves on to its second offer.
bool DiggerDamageGameLink::CanBuyCharacter(const std::string& name) {
  Purchaser& store = Purchaser::Instance();
  if (!store.UseIAPs()) return false;
  const std::vector<std::string>& products = store.Products();
  return std::find(products.begin(), products.end(), Characters::ProductId(name)) != products.end();
}

}  // namespace quarn
