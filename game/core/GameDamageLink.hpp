#pragma once
#include "game/mechanics/DiggerDamageLink.hpp"

namespace quarn {

class Game;

// The game controller's answers to the heroine's damage, death and kills, and to the creatures: fades,
// buttons, restarts, kill bookkeeping and missions. The controller installs it on the
// heroine it loads; the save-me offer and the lose screen are reached through the screens' offer flow.
class GameDamageLink : public DiggerDamageLink {
 public:
  explicit GameDamageLink(Game& game) : game_(game) {}

  eng::Routine FadeTime(float timeScale, float pitch, float length) override;
  void ResetFadeTime() override;
  void HideInGameButtons() override;
  void ShowInGameButtons() override;
  void ScreenFlash() override;
  void SetWorldVolume(float decibels) override;
  void FixCurrentCharacter() override;
  void Restart(bool changeTower) override;
  void ActivateChicken() override;
  void DiggerKilledEnemy(WorldObject& enemy) override;
  void CountLevelKill() override;
  void UpdateMission(MissionType type) override;
  const std::vector<int>& CurrentMissionProgress() override;
  bool CanBuyCharacter(const std::string& name) override;
  eng::Routine ShowCharacterDeal(std::string name, Callback saved, Callback notSaved) override;
  bool ShowFreeCharacter(Callback onPlay) override;
  void HideFreeCharacter() override;
  // The offer flow itself lives with the screens.
  bool CanSave() override;
  eng::Routine ShowSaveMe(Callback saved, Callback notSaved) override;
  bool ShowLoseView() override;
  bool LoseMissionsShouldShow() override;
  eng::Routine ShowLoseMissions() override;
  void ShowFortuneWheel() override;

 private:
  std::vector<int> progress_;  // rebuilt in place on each CurrentMissionProgress()
  Game& game_;
};

}  // namespace quarn
