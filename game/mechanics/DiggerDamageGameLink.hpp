#pragma once
#include "game/mechanics/DiggerDamageLink.hpp"

namespace quarn {

// The heroine's default way to the game controller: every question goes to Game::Instance() and the
// mission manager when they exist, and takes the neutral answer of DiggerDamageLink otherwise. The offer
// and result screens are not part of this build, so no offer is made after a death and a final death
// restarts the run at once.
class DiggerDamageGameLink : public DiggerDamageLink {
 public:
  eng::Routine FadeTime(float timeScale, float pitch, float length) override;
  void ResetFadeTime() override;
  void HideInGameButtons() override;
  void ShowInGameButtons() override;
  void ScreenFlash() override;
  void SetWorldVolume(float decibels) override;
  void FixCurrentCharacter() override;
  void Restart(bool changeTower) override;
  std::vector<ItemDef*> Items() override;
  void ActivateChicken() override;
  void DiggerKilledEnemy(WorldObject& enemy) override;
  void CountLevelKill() override;
  void UpdateMission(MissionType type) override;
  std::vector<int> CurrentMissionProgress() override;
  bool CanBuyCharacter(const std::string& name) override;
};

}  // namespace quarn
