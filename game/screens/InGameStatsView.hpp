#pragma once
#include <array>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class MissionCounter;
class TextSource;

// The run's stats at the top of the screen: the firefly total with a flash of the amount just caught,
// and a counter for each mission of the set that counts on the HUD, in mission order.
class InGameStatsView : public eng::ComponentOf<InGameStatsView, GuiView> {
 public:
  eng::Ref<TextSource> CoinsText;
  eng::Ref<TextSource> IncrementCoinsText;
  eng::Ref<eng::SceneObject> MissionCounterParent;
  // The counter slots, one per mission of a set; the first ones in use are shown, MissionCounterSeparation
  // apart from the first.
  std::array<eng::Ref<MissionCounter>, 3> Counters;
  float MissionCounterSeparation = 0.6f;

  int ShownCoins() const { return coins_; }
  int CounterCount() const { return used_; }

  void Show() override;
  void ShowAnimated() override;
  void UpdateMissionCounters();
  // Shows the new total, flashing the gain when it grew.
  void IncrementCoins(int oldCoins, int newCoins);

  void OnFrame() override;
  static void Describe(eng::TypeBuilder<InGameStatsView>& t);

 private:
  void HideCounters();

  int coins_ = -1;
  int used_ = 0;
};

}  // namespace quarn
