/*
 * Keeps the run's HUD in step with the heroine, the save and the mission set by polling them in
 * OnFrame. ShowAnimated plays the intro and then opens either the power-up stock or the mission
 * counters; powerupsHidden_ records that the stock's turn is over, and SwitchToMissions makes that
 * change once during the run. Counters and icons are fixed slots that get filled from the front,
 * with the rest switched off. OnStart must run before the counters are laid out, as it records the
 * slot positions they start from.
 */
#include "game/screens/InGameStatsView.hpp"

#include "game/core/Game.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/MissionCounter.hpp"
#include "game/screens/PowerupCounter.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {

// Matches any part of the owner's name; a null map matches nothing.
bool SectionNamed(const TileMap* map, const char* part) {
  return map && map->Owner().Name().find(part) != std::string::npos;
}

bool AnySelectorSection() {
  if (!World::HasInstance()) return false;
  for (const auto& section : World::Instance().Sections)
    if (SectionNamed(section.Get(), "PowerUpSelector")) return true;
  return false;
}

// A heroine who is dead but still waiting to be saved counts as alive, so her counters and icons
// stay up until that is settled.
bool Heroic(const Digger& heroine) {
  return !heroine.IsDead || heroine.WaitingSave;
}

void SetActive(const eng::Ref<eng::SceneObject>& o, bool active) {
  if (eng::SceneObject* object = o.Get()) object->SetActive(active);
}

}  // namespace

void InGameStatsView::OnStart() {
  GuiView::OnStart();
  // The slots stand where the builder put them: the first one is the template's place.
  stockSlots_.clear();
  // An empty slot still gets a zero entry, so the positions keep the same indices as the counters.
  for (const auto& c : PowerupCounters)
    stockSlots_.push_back(c.Get() ? c->Owner().GetTransform().LocalPosition() : eng::Vec3{});
  if (const MissionCounter* first = Counters[0].Get())
    missionSlot_ = first->Owner().GetTransform().LocalPosition();
  SetActive(PowerupCounterParent, false);
  SetActive(MissionCounterParent, false);
  UpdatePowerupCounters();
}

void InGameStatsView::Show() {
  GuiView::Show();
  if (TextSource* inc = IncrementCoinsText.Get()) inc->Owner().SetActive(false);
  HideCounters();
}

void InGameStatsView::ShowAnimated() {
  SetActive(PowerupCounterParent, false);
  SetActive(MissionCounterParent, false);
  powerupsHidden_ = false;
  if (Hiding()) StopCurrentSequence();
  Show();
  SetActive(PowerupCounterParent, false);
  SetActive(MissionCounterParent, false);
  UpdatePowerupCounters();
  // Looked up now and captured, so the choice made when the intro ends rests on the sections
  // present when it began.
  const bool selector = AnySelectorSection();
  if (!HasSequence("Intro")) return;
  Play("Intro", [this, selector] {
    if (Game::HasInstance() && Game::Instance().ShopEnabled() && selector) {
      SetActive(PowerupCounterParent, true);
      Play("InPowerups");
    } else {
      powerupsHidden_ = true;
      ShowMissions();
    }
  });
}

void InGameStatsView::ShowMissions() {
  SetActive(MissionCounterParent, true);
  Play("InMissions");
}

void InGameStatsView::SwitchToMissions() {
  // Set before the outro starts; otherwise OnFrame would call this again in the next frame while
  // the sequence is still playing.
  powerupsHidden_ = true;
  auto after = [this] {
    SetActive(PowerupCounterParent, false);
    ShowMissions();
  };
  if (HasSequence("OutPowerups"))
    Play("OutPowerups", after);
  else
    after();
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
  // The total starts at -1, so the first real value is shown without a flash. Going from 250 to
  // 253 flashes 3, while a drop only changes the total.
  if (newCoins > oldCoins && oldCoins >= 0) {
    if (TextSource* inc = IncrementCoinsText.Get()) inc->SetInteger("c", newCoins - oldCoins);
    Play("IncrementCoins");
  }
  if (TextSource* total = CoinsText.Get()) total->SetInteger("c", newCoins, "N0");
}

void InGameStatsView::UpdatePowerupCounters() {
  size_t next = 0;
  for (int k = 0; k < PowerUpKindCount; ++k) {
    const auto kind = PowerUpKind(k);
    // The triple bomb gets no counter of its own, nor does a kind with no stock.
    if (kind == PowerUpKind::BombX3 || SaveGame::Instance().GetPowerUpCount(quarn::ToString(kind)) <= 0)
      continue;
    if (next >= PowerupCounters.size()) break;
    PowerupCounter* counter = PowerupCounters[next].Get();
    if (!counter) continue;
    // Positions are worked out from the first slot rather than from each counter's own, so kinds
    // without stock leave no gap: at a separation of 0.6 the third counter shown stands 1.2 below
    // the first.
    eng::Vec3 at = stockSlots_.empty() ? eng::Vec3{} : stockSlots_[0];
    at.y -= MissionCounterSeparation * float(next);
    counter->Owner().GetTransform().SetLocalPosition(at);
    counter->Owner().SetActive(true);
    counter->Setup(kind);
    ++next;
  }
  stockShown_ = int(next);
  for (size_t i = next; i < PowerupCounters.size(); ++i)
    if (PowerupCounter* counter = PowerupCounters[i].Get()) counter->Owner().SetActive(false);
}

void InGameStatsView::UpdateMissionCounters() {
  MissionSet* set = MissionManager::HasInstance() ? MissionManager::Instance().CurrentMissionSet() : nullptr;
  const Digger* heroine = Game::HasInstance() ? Game::Instance().Digger.Get() : nullptr;
  // No heroine yet is fine and the counters are still filled; a lost one hides them all.
  if (!set || (heroine && !Heroic(*heroine))) {
    HideCounters();
    return;
  }
  size_t next = 0;
  for (const MissionStatus& status : set->Missions) {
    if (!MissionCounter::ShouldCount(status) || next >= Counters.size()) continue;
    MissionCounter* counter = Counters[next].Get();
    if (!counter) continue;
    eng::Vec3 at = missionSlot_;
    at.y -= MissionCounterSeparation * float(next);
    counter->Owner().GetTransform().SetLocalPosition(at);
    counter->Owner().SetActive(true);
    counter->Setup(status);
    ++next;
  }
  for (size_t i = next; i < Counters.size(); ++i)
    if (MissionCounter* counter = Counters[i].Get()) counter->Owner().SetActive(false);
  used_ = int(next);
}

void InGameStatsView::UpdatePowerUpIcons(Digger& heroine) {
  // One bit per item, so 32 items at most: items 1 and 4 active give 2 + 16 = 18. A lost heroine
  // leaves the mask at 0, which clears the icons through the same path below.
  uint32_t active = 0;
  const auto& items = Game::Instance().Items;
  if (Heroic(heroine))
    for (size_t i = 0; i < items.size() && i < 32; ++i)
      if (ItemDef* item = items[i].Get(); item && item->IsActive(heroine)) active |= 1u << i;
  // This runs every frame, so the layout is redone only when the set of active items has changed.
  if (active == powerups_) return;
  powerups_ = active;
  const float sx = PowerUpSeparation.x, sy = PowerUpSeparation.y;
  size_t k = 0;
  for (size_t i = 0; i < items.size() && i < 32 && k < PowerUpIcons.size(); ++i) {
    if (!(active & (1u << i))) continue;
    GuiIcon* icon = PowerUpIcons[k].Get();
    if (!icon) continue;
    // With 4 columns, the icon with k = 5 lands in column 1 of row 1.
    const int col = PowerUpCols == 0 ? int(k) : int(k) % PowerUpCols;
    const int row = PowerUpCols == 0 ? 0 : int(k) / PowerUpCols;
    eng::Transform& t = icon->Owner().GetTransform();
    t.SetLocalPosition({sx * float(col), sy * float(row), 0});
    t.SetLocalScale({PowerUpScale, PowerUpScale, PowerUpScale});
    icon->Sprite = items[i]->Name() + "Icon";
    icon->Owner().SetActive(true);
    ++k;
  }
  iconsShown_ = int(k);
  for (size_t i = k; i < PowerUpIcons.size(); ++i)
    if (GuiIcon* icon = PowerUpIcons[i].Get()) icon->Owner().SetActive(false);
  if (eng::SceneObject* row = PowerUps.Get()) {
    eng::Transform& t = row->GetTransform();
    const eng::Vec3 p = t.LocalPosition();
    // Moves the parent left by half the row's width to centre it: three icons 0.4 apart stand at
    // 0, 0.4 and 0.8, and the parent at -0.4 puts the middle one at 0.
    t.SetLocalPosition({sx * (1 - float(k)) / 2, p.y, p.z});
  }
}

void InGameStatsView::OnFrame() {
  GuiView::OnFrame();
  if (!Game::HasInstance() || !FirebaseInit::HasInstance() || !FirebaseInit::Instance().ReadyToUse()) return;
  Digger* heroine = Game::Instance().Digger.Get();
  if (!heroine) return;
  // coins_ follows only while the view is visible, so what is gained while it is hidden flashes as
  // one sum once it shows again.
  if (Visible() && heroine->Coins != coins_) {
    IncrementCoins(coins_, heroine->Coins);
    coins_ = heroine->Coins;
  }
  if (Visible() && !powerupsHidden_ && Game::Instance().ShopEnabled() && World::HasInstance()) {
    const TileMap* section = World::Instance().GetSection(heroine->Coord.Section);
    // A section that can't be found yet leaves the stock up; the check simply runs again in the
    // next frame.
    if (section && !SectionNamed(section, "PowerUpSelector") && !SectionNamed(section, "Start"))
      SwitchToMissions();
  }
  if (Visible()) UpdateMissionCounters();
  UpdatePowerUpIcons(*heroine);
}

void InGameStatsView::Describe(eng::TypeBuilder<InGameStatsView>& t) {
  t.Name("InGameStatsView").Base<GuiView>();
  t.Field("CoinsText", &InGameStatsView::CoinsText);
  t.Field("IncrementCoinsText", &InGameStatsView::IncrementCoinsText);
  t.Field("PowerUps", &InGameStatsView::PowerUps);
  t.Field("PowerUpScale", &InGameStatsView::PowerUpScale);
  t.Field("PowerUpSeparation", &InGameStatsView::PowerUpSeparation);
  t.Field("PowerUpCols", &InGameStatsView::PowerUpCols);
  t.Field("MissionCounterParent", &InGameStatsView::MissionCounterParent);
  t.Field("PowerupCounterParent", &InGameStatsView::PowerupCounterParent);
  t.Field("MissionCounterSeparation", &InGameStatsView::MissionCounterSeparation);
}

}  // namespace quarn
