/*
 * Offers heart packs to a player short of a given cost and keeps the view open until the balance
 * covers it or the player cancels. ShowRoutine fills the buttons and then polls state_ once per
 * frame. Button presses and store callbacks only change that state, so closing the view is left to
 * the routine.
 */
#include "game/screens/BuySaveMePackViewOLD.hpp"

#include <algorithm>

#include "engine/coro/Awaitables.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/SaveMePackButtonOLD.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/SaveMePackIAP.hpp"
#include "game/world/WorldEvent.hpp"

namespace quarn {

// For packs of 3, 10 and 30 with 5 missing, this offers 10 and 30; with 50 missing it offers just
// the 30, the last one kept, which is the largest because the list is ordered by size.
std::vector<SaveMePackOLD> BuySaveMePackViewOLD::ChoosePacks(const std::vector<SaveMePackOLD>& all,
                                                             int missing, bool worldEvent) {
  std::vector<SaveMePackOLD> kept;
  for (const SaveMePackOLD& p : all)
    if ((p.Discount != 0) == worldEvent) kept.push_back(p);
  std::vector<SaveMePackOLD> offered;
  for (const SaveMePackOLD& p : kept)
    if (p.Size >= missing) offered.push_back(p);
  if (offered.empty() && !kept.empty()) offered.push_back(kept.back());
  return offered;
}

void BuySaveMePackViewOLD::RefreshBody(int cost) {
  if (TextSource* body = Body.Get())
    body->SetInteger("missing", std::max(0, cost - SaveGame::Instance().SaveMeCoins()));
}

void BuySaveMePackViewOLD::Buy(const SaveMePackOLD& pack) {
  // Only the waiting state accepts a purchase, so a second press cannot start another while the
  // store is busy. Both other callbacks return to Waiting, which makes the buttons work again.
  if (state_ != State::Waiting) return;
  state_ = State::Buying;
  Purchaser::Instance().BuyProduct(
      SaveMePackIAP(pack).ProductId(),
      [this] {
        Purchaser::Instance().SetHasBoughtInShop(true);
        state_ = State::Bought;
      },
      [this] { state_ = State::Waiting; }, [this] { state_ = State::Waiting; });
}

void BuySaveMePackViewOLD::Cancel() {
  // A running purchase cannot be cancelled; its callback must settle the state first.
  if (state_ == State::Buying) return;
  for (auto& b : PackButtons)
    if (b) b->Click = nullptr;
  state_ = State::Cancelled;
}

bool BuySaveMePackViewOLD::OnMenuButton() {
  Cancel();
  return true;
}

eng::Routine BuySaveMePackViewOLD::ShowRoutine(int cost) {
  const int missing = cost - SaveGame::Instance().SaveMeCoins();
  const bool worldEvent = Game::HasInstance() && Game::Instance().CurrentWorld() != WorldEvent::Default;
  Packs = ChoosePacks(SaveMePacksOLD::List(Owner().GetEngine()), missing, worldEvent);
  ShowAnimated();
  // One pack sits in the middle; two take the middle and the right; three or more fill all three.
  const size_t first = Packs.size() >= 3 ? 0 : 1;
  for (size_t i = 0; i < PackButtons.size(); ++i) {
    SaveMePackButtonOLD* b = PackButtons[i].Get();
    if (!b) continue;
    // With two packs first is 1, so slots 1 and 2 show packs 0 and 1. Testing i >= first comes
    // first because the unsigned subtraction would wrap below it.
    const bool used = i >= first && i - first < Packs.size();
    b->Owner().SetActive(used);
    b->Pack.reset();
    b->Click = nullptr;
    if (!used) continue;
    b->Setup(Packs[i - first]);
    b->Click = [this, b] {
      if (b->Pack) Buy(*b->Pack);
    };
  }
  RefreshBody(cost);
  if (eng::SceneObject* r = RemoveInterstitialsText.Get())
    r->SetActive(Purchaser::Instance().BypassAdsEnabled() && !Purchaser::Instance().BypassAds());
  if (GuiButton* cancel = CancelButton.Get()) cancel->Click = [this] { Cancel(); };
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(PackButtons[first].Get(), false);
  // An earlier showing leaves Cancelled or Bought behind, which would end this one at its first
  // check.
  state_ = State::Waiting;
  while (true) {
    co_await eng::NextFrame{};
    if (state_ == State::Bought) {
      // One pack may not be enough: with a cost of 40 and 35 hearts after buying, the view stays
      // open and shows 5 missing.
      if (SaveGame::Instance().SaveMeCoins() >= cost) break;
      state_ = State::Waiting;
      RefreshBody(cost);
    } else if (state_ == State::Cancelled) {
      break;
    }
  }
  Hide();
}

void BuySaveMePackViewOLD::Describe(eng::TypeBuilder<BuySaveMePackViewOLD>& t) {
  t.Name("BuySaveMePackViewOLD").Base<GuiView>();
  t.Field("CancelButton", &BuySaveMePackViewOLD::CancelButton);
  t.Field("Body", &BuySaveMePackViewOLD::Body);
  t.Field("RemoveInterstitialsText", &BuySaveMePackViewOLD::RemoveInterstitialsText);
}

}  // namespace quarn
