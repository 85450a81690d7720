#include "game/screens/InGameStatsView.hpp"

#include "game/core/Game.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/screens/MissionCounter.hpp"

namespace quarn {

void InGameStatsView::Show() {
  GuiView::Show();
  if (TextSource* inc = IncrementCoinsText.Get()) inc->Owner().SetActive(false);
  HideCounters();
}

void InGameStatsView::ShowAnimated() {
  if (Hiding()) StopCurrentSequence();
  GuiView::ShowAnimated();
  if (TextSource* inc = IncrementCoinsText.Get()) inc->Owner().SetActive(false);
  HideCounters();
  if (eng::SceneObject* parent = MissionCounterParent.Get()) parent->SetActive(true);
}

void InGameStatsView::HideCounters() {
  for (const auto& c : Counters)
    if (MissionCounter* counter = c.Get()) {
      counter->Owner().SetActive(false);
      counter->Type = MissionType::None;
      counter->Count = -1;
    }
  used_ = 0;
}

void InGameStatsView::IncrementCoins(int oldCoins, int newCoins) {
  if (newCoins > oldCoins && oldCoins >= 0) {
    if (TextSource* inc = IncrementCoinsText.Get()) inc->SetInteger("c", newCoins - oldCoins);
    Play("IncrementCoins");
  }
  if (TextSource* total = CoinsText.Get()) total->SetInteger("c", newCoins, "N0");
}

void InGameStatsView::UpdateMissionCounters() {
  MissionSet* set = MissionManager::HasInstance() ? MissionManager::Instance().CurrentMissionSet() : nullptr;
  const Digger* heroine = Game::HasInstance() ? Game::Instance().Digger.Get() : nullptr;
  if (!set || (heroine && heroine->IsDead && !heroine->WaitingSave)) {
    HideCounters();
    return;
  }
  size_t next = 0;
  for (const MissionStatus& status : set->Missions) {
    if (!MissionCounter::ShouldCount(status) || next >= Counters.size()) continue;
    MissionCounter* counter = Counters[next++].Get();
    if (!counter) continue;
    counter->Owner().SetActive(true);
    counter->Setup(status);
  }
  for (size_t i = next; i < Counters.size(); ++i)
    if (MissionCounter* counter = Counters[i].Get()) counter->Owner().SetActive(false);
  used_ = int(next);
}

void InGameStatsView::OnFrame() {
  GuiView::OnFrame();
  if (!Visible() || !Game::HasInstance()) return;
  const Digger* heroine = Game::Instance().Digger.Get();
  if (!heroine) return;
  if (heroine->Coins != coins_) {
    IncrementCoins(coins_, heroine->Coins);
    coins_ = heroine->Coins;
  }
  UpdateMissionCounters();
}

void InGameStatsView::Describe(eng::TypeBuilder<InGameStatsView>& t) {
  t.Name("InGameStatsView").Base<GuiView>();
  t.Field("CoinsText", &InGameStatsView::CoinsText);
  t.Field("IncrementCoinsText", &InGameStatsView::IncrementCoinsText);
  t.Field("MissionCounterParent", &InGameStatsView::MissionCounterParent);
  t.Field("MissionCounterSeparation", &InGameStatsView::MissionCounterSeparation);
}

}  // namespace quarn
