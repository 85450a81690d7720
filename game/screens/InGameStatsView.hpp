#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class Digger;
class GuiIcon;
class MissionCounter;
class PowerupCounter;
class TextSource;

// The run's stats at the top of the screen: the firefly total with a flash of the amount just caught,
// a centred row of the power-ups active on the heroine, and below it the stock of owned power-ups while
// she is still in the start and the power-up selectors, then a counter for each mission of the set
// that counts on the HUD, in mission order.
class InGameStatsView : public eng::ComponentOf<InGameStatsView, GuiView> {
 public:
  eng::Ref<TextSource> CoinsText;
  eng::Ref<TextSource> IncrementCoinsText;
  // The row of active power-ups: PowerUpIcons are its icon slots, the first ones in use shown in
  // PowerUpCols columns (0: one row) PowerUpSeparation apart, each scaled by PowerUpScale.
  eng::Ref<eng::SceneObject> PowerUps;
  std::vector<eng::Ref<GuiIcon>> PowerUpIcons;
  float PowerUpScale = 0.5f;
  eng::Vec2 PowerUpSeparation{0.4f, 0.4f};
  int PowerUpCols = 4;
  eng::Ref<eng::SceneObject> MissionCounterParent;
  // The counter slots, one per mission of a set; the first ones in use are shown, MissionCounterSeparation
  // apart from the first.
  std::array<eng::Ref<MissionCounter>, 3> Counters;
  // The stock counter slots under their parent, one per kind that can be owned, laid out the same way.
  eng::Ref<eng::SceneObject> PowerupCounterParent;
  std::vector<eng::Ref<PowerupCounter>> PowerupCounters;
  float MissionCounterSeparation = 0.6f;

  int ShownCoins() const { return coins_; }
  int CounterCount() const { return used_; }
  int PowerupCounterCount() const { return stockShown_; }
  // Bit i: item i of the game's item list is active on the heroine (as last shown).
  uint32_t ActivePowerUps() const { return powerups_; }
  int PowerUpIconCount() const { return iconsShown_; }
  bool PowerupsHidden() const { return powerupsHidden_; }

  void Show() override;
  void ShowAnimated() override;
  void UpdateMissionCounters();
  // One counter per owned kind with a stock above 0, bombs counted as single bombs.
  void UpdatePowerupCounters();
  // Shows the new total, flashing the gain when it grew.
  void IncrementCoins(int oldCoins, int newCoins);

  void OnStart() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<InGameStatsView>& t);

 private:
  void HideCounters();
  void SwitchToMissions();
  void ShowMissions();
  void UpdatePowerUpIcons(Digger& heroine);

  int coins_ = -1;
  int used_ = 0;
  int stockShown_ = 0;
  uint32_t powerups_ = 0;
  int iconsShown_ = 0;
  bool powerupsHidden_ = false;
  std::vector<eng::Vec3> stockSlots_;  // where each stock slot stands first
  eng::Vec3 missionSlot_{};
};

}  // namespace quarn
