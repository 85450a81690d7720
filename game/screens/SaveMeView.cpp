/*
 * Runs the continue offer as a coroutine: ShowRoutine lays out the buttons, waits for a click or
 * the deadline, then hands over to PayOrBuy, WatchVideo or the refusal path. Click handlers do no
 * work themselves; they store the choice in action_, which the waiting loop polls once a frame.
 * The price is derived from the saved continue count whenever it is needed, so the label, the
 * balance checks and the charge share one formula.
 */
#include "game/screens/SaveMeView.hpp"

#include <cmath>

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameVars.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiRadial.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/BuySaveMePackViewOLD.hpp"
#include "game/screens/SaveMeButton.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/PackRecords.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/QuarnAnalytics.hpp"
#include "game/services/SaveMePackIAP.hpp"

namespace quarn {

namespace {
// Both tick counts become float before the division, so a fraction of a second would survive.
constexpr float OfferSeconds =
    float(GameVars::SaveMeMaxDuration.Ticks()) / float(eng::TimeSpan::TicksPerSecond);

void SetShown(GuiView* view, bool shown) {
  if (!view) return;
  view->Owner().SetActive(shown);
  if (shown) view->Show();
}
}  // namespace

// Doubles by shifting, with one exception: 3 continues give 8, 4 give 15 instead of 16, 5 give 32.
// The cap of 30 gives 1073741824, the largest power of two a 32-bit int holds.
int SaveMeView::SaveMeCost(int continuesUsed) {
  if (continuesUsed < 0) continuesUsed = 0;
  if (continuesUsed > 30) continuesUsed = 30;  // the price stays a valid int
  const int cost = 1 << continuesUsed;
  return cost == 16 ? 15 : cost;
}

int SaveMeView::SaveMeCost() {
  return SaveMeCost(SaveGame::Instance().SaveMeCount());
}

// True does not mean the balance is enough: an enabled shop or a buyable first pack also counts,
// and PayOrBuy then has to get the missing hearts.
bool SaveMeView::CanSaveWithCoins() const {
  if (Game::HasInstance() && Game::Instance().ShopEnabled()) return true;
  if (SaveGame::Instance().SaveMeCoins() >= SaveMeCost()) return true;
  const auto& packs = SaveMePacksOLD::List(Owner().GetEngine());
  return !packs.empty() && Purchaser::Instance().CanBuyProduct(SaveMePackIAP(packs.front()).ProductId());
}

bool SaveMeView::CanSaveWithAds() const {
  return !Purchaser::Instance().BypassAds() && SaveGame::Instance().SaveMeCount() == 0 &&
         AdManager::HasInstance() && AdManager::Instance().VRAvailable();
}

// ShowRoutine does not repeat the tutorial condition, so it holds only for callers that ask here
// first.
bool SaveMeView::CanSave() const {
  return SaveGame::Instance().TutorialComplete() && (CanSaveWithCoins() || CanSaveWithAds());
}

void SaveMeView::ResetButtons() {
  for (GuiButton* b : {static_cast<GuiButton*>(SaveMeLeft.Get()), static_cast<GuiButton*>(SaveMeRight.Get()),
                       static_cast<GuiButton*>(SaveMeCenter.Get()), DismissButton.Get()})
    if (b) b->Click = nullptr;
}

// Clearing the handlers first makes the first choice final; leaving Wait ends the countdown loop.
void SaveMeView::Choose(ActionType action) {
  ResetButtons();
  action_ = action;
}

// The value is kept even without a Timer, so CutVal() still reports the progress.
void SaveMeView::SetCutVal(float value) {
  cutVal_ = value;
  if (GuiRadial* timer = Timer.Get()) timer->SetFloat(GuiRadial::CutValProperty, value);
}

// Acts as a click on dismiss. Once a choice is made the handler is empty, so a further press does
// nothing but still returns true.
bool SaveMeView::OnMenuButton() {
  if (GuiButton* dismiss = DismissButton.Get(); dismiss && dismiss->Click) dismiss->Click();
  return true;
}

eng::Routine SaveMeView::ShowRoutine(Callback onSaved, Callback onNotSaved) {
  // Read once, so that layout, handlers and focus agree for the whole offer even if availability
  // changes meanwhile.
  const bool coins = CanSaveWithCoins(), ads = CanSaveWithAds();
  if (!coins && !ads) {
    onNotSaved();
    co_return;
  }
  // With both means, video goes left and hearts right; a single one takes the center button.
  SaveMeButton* video = ads ? (coins ? SaveMeLeft.Get() : SaveMeCenter.Get()) : nullptr;
  SaveMeButton* hearts = coins ? (ads ? SaveMeRight.Get() : SaveMeCenter.Get()) : nullptr;
  ShowAnimated();
  SetShown(SaveMeLeft.Get(), coins && ads);
  SetShown(SaveMeRight.Get(), coins && ads);
  SetShown(SaveMeCenter.Get(), coins != ads);
  if (TextSource* t = SaveMeCoinsText.Get()) t->SetInteger("c", SaveGame::Instance().SaveMeCoins());
  if (eng::SceneObject* c = SaveMeCoinsContainer.Get()) c->SetActive(coins);
  if (TextSource* t = TimerText.Get()) t->Owner().SetActive(false);
  action_ = ActionType::Wait;
  if (video) {
    video->ConfigureAd();
    video->Click = [this] { Choose(ActionType::SaveMeWithAd); };
  }
  if (hearts) {
    hearts->ConfigureHearts(SaveMeCost());
    hearts->Click = [this] { Choose(ActionType::SaveMe); };
  }
  if (GuiButton* dismiss = DismissButton.Get()) dismiss->Click = [this] { Choose(ActionType::Dismiss); };
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(video ? video : hearts, false);
  SetCutVal(1);

  while (IsPlaying()) co_await eng::NextFrame{};
  // The deadline is set after the show animation, which therefore costs the player no time. A
  // click made during the animation already counts, and the loop is then skipped.
  const double end = eng::Time::RealNowD() + OfferSeconds;
  while (eng::Time::RealNowD() < end && action_ == ActionType::Wait) {
    const float remaining = float(end - eng::Time::RealNowD());
    // Rounding up keeps the number from reaching 0 early: 3.2 seconds left gives 4 and stays
    // hidden, 2.4 gives 3 and is shown.
    const int shown = int(std::ceil(remaining));
    if (TextSource* t = TimerText.Get()) {
      t->SetInteger("t", shown);
      t->Owner().SetActive(shown <= TimerTextFrom);
    }
    SetCutVal(remaining / OfferSeconds);
    co_await eng::NextFrame{};
  }
  // Time ran out. The handlers go so that a late click cannot alter the outcome, and action_ stays
  // Wait, which the switch treats like a dismissal.
  if (action_ == ActionType::Wait) {
    ResetButtons();
    SetCutVal(0);
    if (TextSource* t = TimerText.Get()) {
      t->SetInteger("t", 0);
      t->Owner().SetActive(true);
    }
  }

  switch (action_) {
    case ActionType::SaveMe:
      co_await PayOrBuy(onSaved, onNotSaved);
      break;
    case ActionType::SaveMeWithAd:
      co_await WatchVideo(onSaved, onNotSaved);
      break;
    default:
      onNotSaved();
      HideAnimated();
      break;
  }
}

// Does not check the balance; both calls in PayOrBuy do so just before. The reduced balance is
// saved before onSaved lets the run go on.
void SaveMeView::Pay(const Callback& onSaved) {
  SaveGame& save = SaveGame::Instance();
  save.SetSaveMeCoins(save.SaveMeCoins() - SaveMeCost());
  save.Save(false);
  onSaved();
  HideAnimated();
}

eng::Routine SaveMeView::PayOrBuy(Callback onSaved, Callback onNotSaved) {
  if (SaveGame::Instance().SaveMeCoins() >= SaveMeCost()) {
    Pay(onSaved);
    co_return;
  }
  Hide();
  if (auto* packs =
          Gui::HasInstance() ? Gui::Views().Get<BuySaveMePackViewOLD>("BuySaveMePackViewOLD") : nullptr)
    co_await packs->ShowRoutine(SaveMeCost());
  // The balance decides, not a result from the pack view: with a price of 4, 2 hearts plus a pack
  // of 5 leave 3 after paying. Without a pack view the balance is still short and the offer fails.
  if (SaveGame::Instance().SaveMeCoins() >= SaveMeCost()) {
    Pay(onSaved);
  } else {
    onNotSaved();
    Hide();
  }
}

eng::Routine SaveMeView::WatchVideo(Callback onSaved, Callback onNotSaved) {
  QuarnAnalytics::RegisterWatchAdSaveMe();
  // The callbacks write to this local by reference, so the routine must not end until one of them
  // has run; the loop below ensures that.
  bool done = false;
  if (AdManager::HasInstance()) {
    AdManager::Instance().ShowVideo(
        [&done, onSaved] {
          done = true;
          onSaved();
        },
        [&done, onNotSaved] {
          done = true;
          onNotSaved();
        });
  } else {
    done = true;
    onNotSaved();
  }
  while (!done) co_await eng::NextFrame{};
  HideAnimated();
}

// action_ and cutVal_ are left out because they are state of the running offer, which ShowRoutine
// resets each time.
void SaveMeView::Describe(eng::TypeBuilder<SaveMeView>& t) {
  t.Name("SaveMeView").Base<GuiView>();
  t.Field("SaveMeLeft", &SaveMeView::SaveMeLeft);
  t.Field("SaveMeRight", &SaveMeView::SaveMeRight);
  t.Field("SaveMeCenter", &SaveMeView::SaveMeCenter);
  t.Field("DismissButton", &SaveMeView::DismissButton);
  t.Field("SaveMeCoinsText", &SaveMeView::SaveMeCoinsText);
  t.Field("SaveMeCoinsContainer", &SaveMeView::SaveMeCoinsContainer);
  t.Field("TimerText", &SaveMeView::TimerText);
  t.Field("Timer", &SaveMeView::Timer);
}

}  // namespace quarn
