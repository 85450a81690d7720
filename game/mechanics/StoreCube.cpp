/*
 * Stocks the shop cubes of a section and carries out the purchase when one is struck. ChooseItems
 * builds the shared list of items and gives each cube its own through Choose, which fixes the
 * price and the badges. From then on OnFixedStep opens and closes the item view as the heroine
 * comes and goes, and OnHit either refuses the blow or breaks the cube, takes the coins and starts
 * the delayed activation.
 */
#include "game/mechanics/StoreCube.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/SysRandom.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/GameVars.hpp"
#include "game/mechanics/BombDef.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/MechanicsLinks.hpp"
#include "game/mechanics/RewardIcon.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/World.hpp"

namespace quarn {

std::vector<ItemDef*> StoreCube::chosenItems_;

namespace {
const char* const kFortune = "Fortune";
constexpr int kFortuneLevel = 2;
constexpr size_t kFortuneSlot = 1;

// Seeded from the engine's clocks, so a headless run shuffles the same way every time.
eng::SysRandom ShuffleRandom() {
  // Milliseconds plus the frame count: 12.5 seconds at frame 700 gives 13200. The mask below keeps
  // the seed from going negative.
  double t = eng::Time::RealNowD() * 1000.0 + static_cast<double>(eng::Time::FrameCount());
  return eng::SysRandom(static_cast<int32_t>(static_cast<int64_t>(t) & 0x7fffffff));
}
}  // namespace

// Works in two passes: first the store items within the budget, then random picks that ignore the
// budget until there is one for each cube. If the list is still too short, no cube is given an
// item.
void StoreCube::ChooseItems(const std::vector<StoreCube*>& cubes) {
  if (cubes.empty()) return;
  chosenItems_.clear();
  DiggerGameLink* link = MechanicsLinks::GameLink();
  if (!link || link->Items().empty()) {
    eng::Log::Error("ChooseItems: no items to choose from");
    return;
  }
  const std::vector<ItemDef*>& items = link->Items();
  Digger* digger = MechanicsLinks::TheDigger();
  // At world level 1 the budget is 0, so the first pass takes only items that cost nothing.
  int budget = GameVars::CoinsPerLevel * (SaveGame::Instance().WorldLevel() - 1);
  for (ItemDef* item : items)
    if (item->StoreItem() && item->ActualCost() <= budget && !item->Redundant(chosenItems_, digger))
      chosenItems_.push_back(item);
  eng::SysRandom rng = ShuffleRandom();
  // A pick may be redundant or not for sale, so the number of tries is capped; otherwise a small
  // item list could loop forever.
  for (int picks = 0; chosenItems_.size() < cubes.size() && picks < MaxFillPicks; ++picks) {
    ItemDef* item = items[static_cast<size_t>(rng.Next(static_cast<int>(items.size())))];
    if (item->StoreItem() && !item->Redundant(chosenItems_, nullptr)) chosenItems_.push_back(item);
  }
  if (chosenItems_.size() < cubes.size()) {
    eng::Log::Error("ChooseItems: not enough chosenItems");
    return;
  }
  // The whole list is shuffled, not just the part that will be used, so an affordable item late in
  // the list can still reach a cube.
  rng.Shuffle(chosenItems_);
  bool guiReady = World::HasInstance() && World::Instance().GameLink().GuiReady();
  // Placed after the shuffle so that the fortune item stays in the second slot.
  if (World::HasInstance() && World::Instance().LoadingLevel() == kFortuneLevel && guiReady &&
      link->WheelDue() && chosenItems_.size() > kFortuneSlot)
    if (ItemDef* fortune = link->GetItem(kFortune)) chosenItems_[kFortuneSlot] = fortune;
  for (size_t i = 0; i < cubes.size(); ++i)
    if (cubes[i]) cubes[i]->Choose(*chosenItems_[i]);
}

void StoreCube::Choose(ItemDef& item) {
  item_ = &item;
  // The price is read once here; the badge, the affordability checks and the charge all use this
  // stored value.
  cost_ = item.ActualCost();
  CostText = std::to_string(cost_);
  if (!RewardIcon::Show(&item, IconParent.Get(), IconScale))
    eng::Log::Warning("StoreCube: no icon for " + item.Name(), this);
  // The badges follow the item's base Cost, not the price stored above. The advert badge set here
  // also decides whether AdPopoverInUse lets the popover appear.
  if (eng::SceneObject* c = CostContainer.Get()) c->SetActive(item.Cost > 0);
  if (eng::SceneObject* a = AdContainer.Get()) a->SetActive(item.Cost == 0);
}

// Checks coins only, and having exactly the price is enough. An item that is already active is
// turned down later, in OnHit.
bool StoreCube::BreakableBy(WorldObject* hitter) {
  Digger* digger = MechanicsLinks::AsDigger(hitter);
  return item_.Get() && digger && digger->Coins >= cost_;
}

bool StoreCube::AdPopoverInUse() const {
  eng::SceneObject* ad = AdContainer.Get();
  return AdPopover && ad && ad->ActiveSelf();
}

bool StoreCube::HeroineAbove() const {
  Digger* digger = MechanicsLinks::TheDigger();
  return digger && digger->Coord == Coord + quarn::Coord::Up;
}

void StoreCube::OnStart() {
  // The popover starts closed.
  if (AdPopoverInUse()) AdPopover->SetActive(false);
  for (eng::ClipPlayer* seq : {NotEnoughUpSequence.Get(), NotEnoughDownSequence.Get()})
    if (seq) seq->Prepare();
}

void StoreCube::OnFixedStep() {
  Digger* digger = MechanicsLinks::TheDigger();
  if (!digger) return;
  DiggerGameLink& link = digger->GameLink();
  if (!link.HasStoreItemView()) return;
  // Only the cells directly above and below count; standing to the left or right does not open the
  // view.
  bool beside = digger->Coord == Coord + quarn::Coord::Up || digger->Coord == Coord + quarn::Coord::Down;
  if (beside) {
    // Asking whose view is shown avoids reopening it each step, and keeps this cube from closing a
    // view that belongs to another.
    if (!link.StoreItemViewShownFor(*this)) link.ShowStoreItemView(*this);
  } else if (link.StoreItemViewShownFor(*this)) {
    link.HideStoreItemView(*this);
  }
}

void StoreCube::ShowAnimated() {
  if (!AdPopoverInUse()) return;
  AdPopover->SetActive(true);
  AdPopover->GetTransform().SetLocalPosition({0, 0, HeroineAbove() ? 0.85f : 0.5f});
}

void StoreCube::HideAnimated() {
  if (AdPopoverInUse()) AdPopover->SetActive(false);
}

void StoreCube::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject*) {
  Digger* digger = MechanicsLinks::AsDigger(hitter);
  ItemDef* item = item_.Get();
  if (!item || !digger) return;
  DiggerGameLink& link = digger->GameLink();
  bool affordable = digger->Coins >= cost_;
  // Bombs skip the active check, so one can be bought while another is active.
  if (!affordable || (!dynamic_cast<BombDef*>(item) && item->IsActive(*digger))) {
    Refuse(direction, *digger);
    return;
  }
  link.HideStoreItemView(*this);
  if (quarn::Breakable* b = Breakable.Get()) b->Break(direction, hitter);
  // Her blow lands first; the item takes effect a moment later.
  digger->StartRoutine(ActivateLater(eng::Ref<Digger>(digger), item_));
  digger->Coins -= cost_;
  link.ShowItemGet(item->Name());
}

void StoreCube::Refuse(eng::Vec3 direction, const Digger& digger) {
  // Lack of coins takes precedence when the item is also active already.
  Message = digger.Coins < cost_ ? "NotEnoughCoins" : "ItemAlreadyActive";
  eng::ClipPlayer* seq = direction.y > 0 ? NotEnoughUpSequence.Get() : NotEnoughDownSequence.Get();
  if (seq) seq->Play();
}

// Takes its references by value so they live on in the coroutine, and looks them up only after the
// wait, since the digger or the item may be gone by then.
eng::Routine StoreCube::ActivateLater(eng::Ref<Digger> digger, eng::Ref<ItemDef> item) {
  co_await eng::Seconds(ActivateDelay);
  Digger* d = digger.Get();
  ItemDef* i = item.Get();
  if (d && i) i->Activate(*d);
}

void StoreCube::Describe(eng::TypeBuilder<StoreCube>& t) {
  t.Name("StoreCube").Base<WorldObject>();
  t.Field("IconParent", &StoreCube::IconParent);
  t.Field("IconScale", &StoreCube::IconScale);
  t.Field("CostContainer", &StoreCube::CostContainer);
  t.Field("AdContainer", &StoreCube::AdContainer);
  t.Field("AdPopover", &StoreCube::AdPopover);
  t.Field("NotEnoughUpSequence", &StoreCube::NotEnoughUpSequence);
  t.Field("NotEnoughDownSequence", &StoreCube::NotEnoughDownSequence);
  // These four are filled in during play: Message by Refuse, the others by Choose.
  t.Runtime("CostText", &StoreCube::CostText);
  t.Runtime("Message", &StoreCube::Message);
  t.Runtime("Item", &StoreCube::item_);
  t.Runtime("cost", &StoreCube::cost_);
}

}  // namespace quarn
