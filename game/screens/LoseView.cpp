/*
 * Runs the end of a run as a chain of coroutines that ShowAnimated starts. LoseRoutine pours the
 * run's coins into the saved jar, applies the mission level, records the best score and then goes
 * to the unlock, the video offer or the final buttons; an accepted offer pours again and can reach
 * the unlock too. Coins pass from the heroine to SaveGame during a pour, while score_ and level_
 * carry values between the routines. Buttons steer the chain through flags and the default button,
 * which the back key also presses.
 */
#include "game/screens/LoseView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/GameVars.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/progression/AchievementManager.hpp"
#include "game/progression/Character.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/CharacterGetView.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

namespace {
constexpr const char* DoubleFlag = "duplicate_points_watching_ad";

// The one remote flag has two effects: it is passed on when the jar size is worked out, and it is
// a condition for the video offer. Until Firebase is ready it counts as false.
bool DoubledJar() {
  return FirebaseInit::HasInstance() && FirebaseInit::Instance().ReadyToUse() &&
         FirebaseInit::Instance().GetBoolValue(DoubleFlag);
}

void SetActive(const eng::Ref<eng::SceneObject>& o, bool active) {
  if (eng::SceneObject* p = o.Get()) p->SetActive(active);
}

Digger* Heroine() {
  return Game::HasInstance() ? Game::Instance().Digger.Get() : nullptr;
}

// For example, 2.5 gives 2 and 3.5 gives 4.
int Round(double v) {
  return int(std::nearbyint(v));  // the default rounding mode: halves to even
}
}  // namespace

void LoseView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* b = RestartButton.Get()) b->Click = [this] { Restart(); };
  if (GuiButton* b = LeaderboardButton.Get()) b->Click = [] { GameServices::ShowLeaderboard(nullptr); };
  if (GuiButton* b = CompleteButton.Get()) b->Click = [this] { Complete(); };
  // One press sets both flags, so skipping the pour also skips the pause on the multiplier that
  // follows it.
  if (GuiButton* b = SkipButton.Get()) b->Click = [this] { skipped_ = pourSkipped_ = true; };
}

int LoseView::CurrentPrizeCoins() {
  // The size depends on the number of prizes already taken, so it is worked out again at each
  // call; Complete raises that number.
  return GameVars::PrizeCoinsFor(SaveGame::Instance().PrizeCount(), DoubledJar());
}

int LoseView::PrizePercent(int prize, int size) {
  // A jar without a size counts as full, which also avoids the division by zero.
  if (size <= 0) return 100;
  const int p = std::min(100, Round(double(prize) / double(size) * 100.0));
  // 999 of 1000 is 99.9, which rounds to 100 and is shown as 99. An overfull jar, such as 1200 of
  // 1000, stays at 100.
  return p == 100 && prize < size ? 99 : p;
}

int LoseView::MissionLevel() {
  // At least 1, so the level can multiply a score without wiping it out.
  return std::max(1, SaveGame::Instance().MissionLevel());
}

void LoseView::UpdatePrizeCounter() {
  const int prize = SaveGame::Instance().PrizeCoins(), size = CurrentPrizeCoins();
  // This can exceed 1, because a pour adds all its coins even past the jar's size; the uses below
  // clamp it.
  const float f = size > 0 ? float(prize) / float(size) : 1.0f;
  if (GuiPanel* fill = PrizeFill.Get()) {
    const float h = PrizeFillHeight * std::clamp(f, 0.0f, 1.0f);
    fill->Size.y = h;
    eng::Vec3 at = fill->Owner().GetTransform().LocalPosition();
    // Moves the centre so that the bottom edge stays put while the height grows. At height 3 and
    // half full, h is 1.5 and y is -0.75, so the glow spans -1.5 to 0.
    at.y = -PrizeFillHeight / 2 + h / 2;
    fill->Owner().GetTransform().SetLocalPosition(at);
  }
  if (TextSource* t = PrizePercentage.Get()) t->SetInteger("percentage", PrizePercent(prize, size));
  // The jar's fireflies: more of them the fuller the jar, at least one once anything is in it.
  if (eng::SceneObject* jar = BottleFireflies.Get()) {
    const auto& kids = jar->Children();
    const int n = int(kids.size());
    // Rounded up: with 10 children, a fraction of 0.31 gives 3.1 and lights 4.
    jarFireflies_ = std::min(n, int(std::ceil(std::clamp(f, 0.0f, 1.0f) * float(n))));
    for (int i = 0; i < n; ++i) kids[size_t(i)]->SetActive(i < jarFireflies_);
  }
}

void LoseView::SetFlow(float t, bool flowing) {
  eng::SceneObject* flow = FlowFireflies.Get();
  if (!flow) return;
  flow->SetActive(flowing);
  if (!flowing) return;
  const auto& kids = flow->Children();
  for (size_t i = 0; i < kids.size(); ++i) {
    // Each child runs the same path three times a second, spaced evenly along it: four children at
    // t = 0 have phases 0, 0.25, 0.5 and 0.75. Without children the loop body, and with it the
    // division, is not reached.
    const float phase = std::fmod(t * 3.0f + float(i) / float(kids.size()), 1.0f);
    // One full sine turn per trip, moving the child up to 0.25 to either side.
    const float sway = std::sin((phase + float(i)) * 6.283f) * 0.25f;
    kids[i]->GetTransform().SetLocalPosition({FlowFrom.x + (FlowTo.x - FlowFrom.x) * phase + sway,
                                              FlowFrom.y + (FlowTo.y - FlowFrom.y) * phase, 0});
  }
}

void LoseView::SetScoreText(int n) {
  if (TextSource* t = ScoreText.Get()) t->SetInteger("score", n);
}

void LoseView::UpdateBestScoreText() {
  if (TextSource* t = BestScoreText.Get()) t->SetInteger("score", SaveGame::Instance().BestScore());
}

bool LoseView::RecordBestScore(int score) {
  SaveGame& save = SaveGame::Instance();
  // A stored best of 100000000 or more is out of range and does not count, so a lower score may
  // replace it.
  const bool newBest = score > save.BestScore() || save.BestScore() > MaxStoredScore + 1;
  if (!newBest) return false;
  if (score <= MaxStoredScore) save.SetBestScore(score);
  GameServices::PostScore(save.BestScore());
  if (AchievementManager::HasInstance()) AchievementManager::Instance().NotifyScore(save.BestScore());
  return true;
}

void LoseView::ShowAnimated() {
  ApplyBoundingBox();
  SetActive(CompleteButton.Get() ? eng::Ref<eng::SceneObject>(&CompleteButton->Owner()) : nullptr, false);
  UpdatePrizeCounter();
  UpdateBestScoreText();
  SetScoreText(0);
  finished_ = false;
  // The handle is kept so that Restart can stop the chain. The routine calls Show itself, which is
  // why the base class's animated show is not used here.
  routine_ = StartRoutine(LoseRoutine());
}

GuiButton* LoseView::DefaultButton() const {
  return defaultButton_.Get();
}

void LoseView::SetDefault(GuiButton* button) {
  // OnMenuButton presses this button, so every stage that changes the choice on offer has to set
  // it.
  defaultButton_ = button;
  if (button && Gui::HasInstance()) Gui::Instance().UpdateFocus(button, false);
}

eng::Routine LoseView::PlayIfAny(const char* sequence) {
  // A sequence the view lacks is passed over at once, so the chain goes on without it.
  if (HasSequence(sequence)) co_await PlayInRoutine(sequence);
}

eng::Routine LoseView::LoseRoutine() {
  for (auto* o : {&Buttons, &BestContainer, &NewBestContainer, &MultiplierContainer, &WatchAdBannerContainer})
    SetActive(*o, false);
  if (TextSource* t = SaveMesText.Get()) t->Owner().SetActive(false);
  SetFlow(0, false);
  // A hide still playing is stopped before the view is shown again.
  if (Hiding()) StopCurrentSequence();
  Show();
  // The starting state is applied a second time after Show, so it does not depend on what Show
  // does to these objects.
  SetActive(CompleteButton.Get() ? eng::Ref<eng::SceneObject>(&CompleteButton->Owner()) : nullptr, false);
  if (TextSource* t = SaveMesText.Get()) t->Owner().SetActive(false);
  for (auto* o : {&Buttons, &BestContainer, &NewBestContainer, &MultiplierContainer, &WatchAdBannerContainer})
    SetActive(*o, false);
  skipped_ = false;
  SetDefault(SkipButton.Get());
  co_await PlayIfAny("Intro");

  SetScoreText(0);
  Digger* heroine = Heroine();
  // Read before the pour, which counts the heroine's coins down to zero.
  score_ = heroine ? heroine->Coins : 0;
  if (score_ > 0) co_await Pour(score_, true);

  level_ = MissionLevel();
  if (level_ > 1) {
    if (TextSource* t = MultiplierText.Get()) t->SetInteger("m", level_);
    SetActive(MultiplierContainer, true);
    // 120 coins at level 3 make a score of 360. The jar has already received the plain 120; the
    // level does not multiply what is poured.
    score_ *= level_;
    if (!skipped_) {
      if (HasSequence("MultiplyScore")) {
        co_await PlayInRoutine("MultiplyScore");
      } else {
        // Without the sequence, a timed pause shows the multiplier, and a skip ends it early.
        const double until = eng::Time::RealNowD() + MultiplyTime;
        while (eng::Time::RealNowD() < until && !skipped_) co_await eng::NextFrame{};
      }
    }
    UpdateScoreText();
    SetActive(MultiplierContainer, false);
  }

  // Recorded after the multiplication and before any video, so a second pour has no effect on the
  // best score.
  newBest_ = RecordBestScore(score_);
  UpdateBestScoreText();

  // A full jar takes precedence over the video offer. The offer also needs ads not to be bypassed,
  // the remote flag to be on and a video to be available.
  if (SaveGame::Instance().PrizeCoins() >= CurrentPrizeCoins()) {
    co_await UnlockRoutine();
  } else if (!Purchaser::Instance().BypassAds() && DoubledJar() && AdManager::HasInstance() &&
             AdManager::Instance().VRAvailable()) {
    co_await WatchAdRoutine();
  } else {
    ShowScoreAndButtons();
  }
}

eng::Routine LoseView::Pour(int amount, bool updateScoreText) {
  // Cleared for each pour, so a skip during the first does not cut the second short.
  pourSkipped_ = false;
  SaveGame& save = SaveGame::Instance();
  const float rate =
      MinFlowRate + (MaxFlowRate - MinFlowRate) * std::clamp(float(amount) / 1500.0f, 0.0f, 1.0f);
  (void)rate;  // the flowing fireflies are a fixed swarm; the rate only speeds them
  if (HasSequence("Fill")) PlaySingle("Fill");
  // Gives "Fill" a head start before the coins begin to move.
  const double waitUntil = eng::Time::RealNowD() + CoinFlowWait;
  while (eng::Time::RealNowD() < waitUntil && !pourSkipped_) co_await eng::NextFrame{};

  // Every frame works from this fixed start instead of adding to the last value, so rounding
  // errors do not build up. With 200 in the jar, 100 to pour and 1 of 2 seconds gone, the jar
  // reads 250, the heroine 50 and the score text 50.
  const int start = save.PrizeCoins();
  const double startTime = eng::Time::RealNowD();
  Digger* heroine = Heroine();
  while (!pourSkipped_) {
    const double elapsed = eng::Time::RealNowD() - startTime;
    // Leaving before the division also covers a CoinFlowTime of zero.
    if (elapsed >= CoinFlowTime) break;
    const double t = elapsed / CoinFlowTime;
    if (heroine) heroine->Coins = Round(std::clamp(1.0 - t, 0.0, 1.0) * amount);
    save.SetPrizeCoins(Round(t * amount + start));
    UpdatePrizeCounter();
    SetFlow(float(elapsed), true);
    if (updateScoreText) SetScoreText(Round(t * amount));
    co_await eng::NextFrame{};
  }
  // Reached both at the end of the time and on a skip. The exact totals are written here, so
  // neither a skip nor a late frame loses coins.
  if (heroine) heroine->Coins = 0;
  save.SetPrizeCoins(start + amount);
  UpdatePrizeCounter();
  SetFlow(0, false);
  if (updateScoreText) SetScoreText(amount);
  if (HasSequence("Fill")) {
    while (IsPlayingSingle("Fill") && !pourSkipped_) co_await eng::NextFrame{};
    // A skip jumps to the end of the clip, so the jar is left in its filled pose.
    if (pourSkipped_) GoToLastFrameSingle("Fill");
  }
}

eng::Routine LoseView::WatchAdRoutine() {
  SetActive(WatchAdBannerContainer, true);
  // Takes the level back out, since the offer is for the run's plain coins: 360 at level 3 offers
  // 120. The level is a factor of the score, so the division is exact.
  score_ = score_ / std::max(1, level_);
  if (TextSource* t = WatchAdText.Get()) t->SetInteger("num", score_);
  SetDefault(WatchAdButton.Get());
  co_await PlayIfAny("WatchAdBanner");
  int choice = 0;  // 1 watch, 2 decline
  if (GuiButton* b = WatchAdButton.Get()) b->Click = [&choice] { choice = 1; };
  if (GuiButton* b = DontWatchAdButton.Get()) b->Click = [&choice] { choice = 2; };
  while (choice == 0) co_await eng::NextFrame{};
  // The handlers write to a local of this coroutine, so both are removed as soon as the choice is
  // made.
  if (GuiButton* b = WatchAdButton.Get()) b->Click = nullptr;
  if (GuiButton* b = DontWatchAdButton.Get()) b->Click = nullptr;
  if (choice == 2) {
    co_await PlayIfAny("HideWatchAdBanner");
    SetActive(WatchAdBannerContainer, false);
    ShowScoreAndButtons();
    co_return;
  }
  QuarnAnalytics::RegisterWatchAdMoreFireflies();
  int result = 0;  // 1 watched, 2 failed
  // The chain goes no further until one of the two callbacks has set the result.
  AdManager::Instance().ShowVideo([&result] { result = 1; }, [&result] { result = 2; });
  while (result == 0) co_await eng::NextFrame{};
  if (result == 2) {
    SetActive(WatchAdBannerContainer, false);
    ShowScoreAndButtons();
    co_return;
  }
  co_await PlayIfAny("HideWatchAdBanner");
  SetActive(WatchAdBannerContainer, false);
  // The score text is left alone here, because these coins go only to the jar.
  co_await Pour(score_, false);
  // The second pour may have filled the jar, so the test from LoseRoutine is repeated.
  if (SaveGame::Instance().PrizeCoins() >= CurrentPrizeCoins())
    co_await UnlockRoutine();
  else
    ShowScoreAndButtons();
}

void LoseView::ShowScoreAndButtons() {
  UpdateScoreText();
  SetActive(Buttons, true);
  SetActive(BestContainer, !newBest_);
  SetActive(NewBestContainer, newBest_);
  SetDefault(RestartButton.Get());
  // The sequence is not awaited, so finished_ is set while it may still be playing.
  if (HasSequence(newBest_ ? "ShowBestScore" : "ShowScore")) Play(newBest_ ? "ShowBestScore" : "ShowScore");
  finished_ = true;
}

eng::Routine LoseView::UnlockRoutine() {
  const Character* c = Characters::HasInstance() ? Characters::Instance().ChooseToUnlock(false) : nullptr;
  // With no character to unlock, the full jar pays out at once. It is emptied but the prize count
  // stays as it is, so the next jar is sized from the same count.
  if (!c) {
    SaveGame& save = SaveGame::Instance();
    if (TextSource* t = SaveMesText.Get()) {
      t->SetInteger("S", GameVars::SaveMesPerFlask);
      t->Owner().SetActive(true);
    }
    save.SetSaveMeCoins(save.SaveMeCoins() + GameVars::SaveMesPerFlask);
    save.SetPrizeCoins(0);
    co_await PlayIfAny("ShowSaveMes");
    ShowScoreAndButtons();
    co_return;
  }
  // Nothing is granted on this path yet: the routine ends here, and Complete hands over the prize
  // once the button is clicked.
  if (HasSequence("CompleteLoop")) Play("CompleteLoop");
  if (GuiButton* b = CompleteButton.Get()) {
    b->Owner().SetActive(true);
    b->Show();
  }
  SetDefault(CompleteButton.Get());
  finished_ = true;
}

void LoseView::Complete() {
  // Keeps a second press from granting the prize twice; OnMenuButton checks the same switch.
  SetTouchEnabled(false);
  const Character* c = Characters::HasInstance() ? Characters::Instance().ChooseToUnlock(false) : nullptr;
  SaveGame& save = SaveGame::Instance();
  if (c) save.SetCharacterOwned(c->Name, true);
  save.SetPrizeCoins(0);
  save.SetPrizeCount(save.PrizeCount() + 1);
  // The new owner state, the empty jar and the raised count are saved before the animation, so
  // closing the game during it does not lose the prize.
  save.Save(false);
  // Without a character or the view to present one, the player goes straight into a new run.
  auto next = [c] {
    auto* get = Gui::HasInstance() ? Gui::Views().Get<CharacterGetView>("CharacterGet") : nullptr;
    if (get && c) {
      get->ShowAnimated(c->Name);
    } else if (Game::HasInstance()) {
      Game::Instance().Restart(false);
    }
  };
  if (HasSequence("PrizeComplete")) {
    Play("PrizeComplete", [this, next] {
      Hide();
      next();
    });
  } else {
    Hide();
    next();
  }
}

void LoseView::Restart() {
  // Stopped first, so the chain cannot go on changing the view or the save once the new run
  // begins.
  if (routine_.Running()) routine_.Stop();
  HideAnimated();
  if (Game::HasInstance()) Game::Instance().Restart(false);
}

bool LoseView::OnMenuButton() {
  // During the first pour this is the skip button, and once the final buttons are up it is the
  // restart button. The key counts as handled even when nothing is pressed.
  if (TouchEnabled())
    if (GuiButton* b = defaultButton_.Get(); b && b->Click) b->Click();
  return true;
}

void LoseView::Message(const std::string& message) {
  // Lets the sender choose the moment when the text changes to the current score_, for instance in
  // the middle of an animation.
  if (message == "UpdateScoreText") UpdateScoreText();
}

void LoseView::Describe(eng::TypeBuilder<LoseView>& t) {
  t.Name("LoseView").Base<GuiView>();
  t.Field("RestartButton", &LoseView::RestartButton);
  t.Field("CompleteButton", &LoseView::CompleteButton);
  t.Field("LeaderboardButton", &LoseView::LeaderboardButton);
  t.Field("SkipButton", &LoseView::SkipButton);
  t.Field("WatchAdButton", &LoseView::WatchAdButton);
  t.Field("DontWatchAdButton", &LoseView::DontWatchAdButton);
  t.Field("MinFlowRate", &LoseView::MinFlowRate);
  t.Field("MaxFlowRate", &LoseView::MaxFlowRate);
  t.Field("CoinFlowTime", &LoseView::CoinFlowTime);
  t.Field("CoinFlowWait", &LoseView::CoinFlowWait);
}

}  // namespace quarn
