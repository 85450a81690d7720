#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/coro/Routine.hpp"
#include "game/progression/MissionType.hpp"

namespace quarn {

class WorldObject;

// What the heroine's damage, death and continue, her items and the enemies ask of the game controller
// and of the offer and result screens. The controller installs its implementation with
// Digger::SetDamageLink. Without one: time fades still work on the game's slow-motion slot, no offer
// is available (so a death is final), there are no items, kills are not booked and a final death
// restarts nothing.
class DiggerDamageLink {
 public:
  using Callback = std::function<void()>;

  virtual ~DiggerDamageLink() = default;

  // --- time and presentation ---
  // Eases the game's slow-motion slot to timeScale (and the world pitch to pitch) over length real
  // seconds; run as a routine of the caller.
  virtual eng::Routine FadeTime(float timeScale, float pitch, float length);
  virtual void ResetFadeTime();
  virtual void HideInGameButtons() {}
  virtual void ShowInGameButtons() {}
  virtual void ScreenFlash() {}
  // The mixer's "worldVolume" in decibels.
  virtual void SetWorldVolume(float decibels) { (void)decibels; }

  // --- run lifecycle ---
  virtual void FixCurrentCharacter() {}
  virtual void Restart(bool changeTower) { (void)changeTower; }
  virtual void ActivateChicken() {}
  virtual void ShowFortuneWheel() {}

  // --- kills, combos and missions ---
  virtual void DiggerKilledEnemy(WorldObject& enemy) { (void)enemy; }
  // LevelKillCount += 1 for a kill that is not booked through DiggerKilledEnemy (a pushed cube).
  virtual void CountLevelKill() {}
  virtual void UpdateMission(MissionType type) { (void)type; }
  // The save's tutorial flag, unless the tutorial owner knows better.
  virtual bool TutorialComplete();
  // Progress of the three current missions, or empty when there is no mission set.
  virtual const std::vector<int>& CurrentMissionProgress() {
    static const std::vector<int> none;
    return none;
  }

  // --- offers after a death; each Show routine calls exactly one callback before it ends ---
  // The character's product can be sold (the store knows it and is ready).
  virtual bool CanBuyCharacter(const std::string& name) {
    (void)name;
    return false;
  }
  virtual eng::Routine ShowCharacterDeal(std::string name, Callback saved, Callback notSaved);
  virtual bool CanSave() { return false; }
  virtual eng::Routine ShowSaveMe(Callback saved, Callback notSaved);
  virtual bool LoseMissionsShouldShow() { return false; }
  virtual eng::Routine ShowLoseMissions();
  // Shows the lose screen animated; false when there is none, and the caller restarts at once.
  virtual bool ShowLoseView() { return false; }
};

}  // namespace quarn
