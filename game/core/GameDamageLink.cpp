/*
 * Passes the heroine's requests around damage, death and kills on to whoever can answer them, and
 * keeps almost no state of its own. Time, buttons, restarts and the kill count go to the
 * controller held by reference, which therefore has to outlive this link. Missions, purchases and
 * ads go to their managers, and the offer flow to ScreenOffers. Screens are looked up by name at
 * the moment of the call, so a missing GUI or view turns a request into a fallback, a false result
 * or nothing.
 */
#include "game/core/GameDamageLink.hpp"

#include <algorithm>

#include "engine/audio/Mixer.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/screens/CharacterDealView.hpp"
#include "game/screens/CharacterFreeView.hpp"
#include "game/screens/ScreenOffers.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

eng::Routine GameDamageLink::FadeTime(float timeScale, float pitch, float length) {
  return game_.FadeTime(timeScale, pitch, length);
}

void GameDamageLink::ResetFadeTime() {
  game_.ResetFadeTime();
}

void GameDamageLink::HideInGameButtons() {
  game_.HideInGameButtons();
}

void GameDamageLink::ShowInGameButtons() {
  game_.ShowInGameButtons();
}

void GameDamageLink::ScreenFlash() {
  GameCamera* camera = game_.GameCamera.Get();
  // The camera and its flash component are both optional; with either one missing the flash is
  // skipped.
  if (eng::Component* flash = camera ? camera->ScreenFlash.Get() : nullptr) flash->Call("Play");
}

void GameDamageLink::SetWorldVolume(float decibels) {
  // Written straight to the mixer, so the volume jumps at once; a gradual change would have to go
  // through Game::FadeMixer.
  game_.Owner().GetEngine().AudioMixer().SetFloat(Game::WorldVolume, decibels);
}

void GameDamageLink::FixCurrentCharacter() {
  game_.FixCurrentCharacter();
}

void GameDamageLink::Restart(bool changeTower) {
  game_.Restart(changeTower);
}

void GameDamageLink::ActivateChicken() {
  game_.ActivateChicken();
}

void GameDamageLink::DiggerKilledEnemy(WorldObject& enemy) {
  game_.DiggerKilledEnemy(enemy);
}

void GameDamageLink::CountLevelKill() {
  // LoadGame sets this count back to zero, so it covers the kills since the last load.
  ++game_.LevelKillCount;
}

void GameDamageLink::UpdateMission(MissionType type) {
  MissionManager::Count(type);
}

// The result refers to the member buffer, which the next call overwrites: a caller comparing
// progress before and after an event must copy the first list. It is empty without a manager or a
// current mission set.
const std::vector<int>& GameDamageLink::CurrentMissionProgress() {
  progress_.clear();
  MissionSet* set = MissionManager::HasInstance() ? MissionManager::Instance().CurrentMissionSet() : nullptr;
  if (set)
    for (const MissionStatus& m : set->Missions) progress_.push_back(m.Progress);
  return progress_;
}

bool GameDamageLink::CanBuyCharacter(const std::string& name) {
  return Purchaser::Instance().CanBuyProduct(Character::ProductIdOf(name));
}

// The character deal at a death with a character on trial; without its screen the outcome is unsaved.
eng::Routine GameDamageLink::ShowCharacterDeal(std::string name, Callback saved, Callback notSaved) {
  // Exactly one of the two paths takes over the name and the callbacks, since both move them away.
  auto* deal = Gui::HasInstance() ? Gui::Views().Get<CharacterDealView>("CharacterDeal") : nullptr;
  if (!deal)
    return DiggerDamageLink::ShowCharacterDeal(std::move(name), std::move(saved), std::move(notSaved));
  return deal->ShowRoutine(std::move(name), std::move(saved), std::move(notSaved));
}

// The freed-character screen after the escape; its play button runs onPlay.
bool GameDamageLink::ShowFreeCharacter(Callback onPlay) {
  auto* free = Gui::HasInstance() ? Gui::Views().Get<CharacterFreeView>("CharacterFree") : nullptr;
  // False tells the caller that no screen came up and that onPlay was dropped, so nothing will
  // call it later.
  if (!free || !free->PlayButton) return false;
  // Replaces the handler of an earlier showing, and does so before the screen appears so that the
  // button never runs an old one.
  free->PlayButton->Click = std::move(onPlay);
  free->ShowAnimated();
  return true;
}

void GameDamageLink::HideFreeCharacter() {
  if (auto* free = Gui::HasInstance() ? Gui::Views().Get<CharacterFreeView>("CharacterFree") : nullptr)
    free->HideAnimated();
}

bool GameDamageLink::CanSave() {
  return ScreenOffers::CanSave();
}

eng::Routine GameDamageLink::ShowSaveMe(Callback saved, Callback notSaved) {
  return ScreenOffers::ShowSaveMe(std::move(saved), std::move(notSaved));
}

bool GameDamageLink::LoseMissionsShouldShow() {
  return ScreenOffers::LoseMissionsShouldShow();
}

eng::Routine GameDamageLink::ShowLoseMissions() {
  co_await ScreenOffers::ShowLoseMissions();
}

bool GameDamageLink::ShowLoseView() {
  return ScreenOffers::ShowLoseView();
}

// The fortune item: the wheel after a rewarded video when one can play, else at once.
void GameDamageLink::ShowFortuneWheel() {
  // The wheel is looked up when this runs, not when it is created: after a video that can be much
  // later, and the GUI may have changed by then.
  auto show = [] {
    if (GuiView* wheel = Gui::HasInstance() ? Gui::Views().Get("WheelView") : nullptr) wheel->ShowAnimated();
  };
  if (AdManager::HasInstance() && AdManager::Instance().VRAvailable()) {
    // Counted only on the video path; a wheel shown directly leaves no such event.
    QuarnAnalytics::RegisterWatchAdFortuneWheel();
    AdManager::Instance().ShowVideo(show, {});
  } else {
    show();
  }
}

}  // namespace quarn
