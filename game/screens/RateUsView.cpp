/*
 * Asks for a rating and acts on the answer. Message only records a completed level; OnFrame turns
 * it into ShowRoutine, which shows the prompt, polls action_ until a button or the menu key sets
 * it through Choose, and passes it to Act. Game controls go off when the prompt opens and on again
 * once it has left the screen. thankyou_ outlives the routine and is shared by the delayed thanks
 * and the one on return from the background, whichever comes first.
 */
#include "game/screens/RateUsView.hpp"

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameInput.hpp"
#include "game/core/GameVars.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
constexpr int MinimumOwnedCharacters = 2;
constexpr int MinimumWorldLevel = 2;

// Phones have a store page to rate; the desktop build stands in for them as the editor does.
bool PlatformHasStorePage() {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  return true;
#endif
}
}  // namespace

bool RateUsView::ShouldShow() const {
  SaveGame& save = SaveGame::Instance();
  if (save.RateUsDisabled() || !PlatformHasStorePage()) return false;
  if (!Characters::HasInstance() || Characters::Instance().OwnedCount() < MinimumOwnedCharacters)
    return false;
  // Wall-clock time, so the waiting period also runs while the game is closed.
  return save.NextRateUsTime() < Owner().GetEngine().WallClock().Now();
}

void RateUsView::Message(const std::string& message) {
  // A level is completed inside a fixed step; the question waits for the frame, which keeps the step
  // free of the save look-ups and the routine it takes.
  if (message == LevelCompleteMessage) levelCompleted_ = true;
}

void RateUsView::OnFrame() {
  GuiView::OnFrame();
  if (!levelCompleted_) return;
  // Cleared whether or not the prompt shows; a completion during a running prompt is not saved up
  // for later.
  levelCompleted_ = false;
  if (!routine_.Running() && ShouldShow()) routine_ = StartRoutine(ShowRoutine());
}

void RateUsView::SetGameControls(bool on) {
  if (GameInput::HasInstance()) GameInput::Instance().SetEnabled(on);
  if (!Game::HasInstance()) return;
  if (on)
    Game::Instance().ShowInGameButtons();
  else
    Game::Instance().HideInGameButtons();
}

void RateUsView::ResetButtons() {
  for (GuiButton* b : {LaterButton.Get(), NeverButton.Get(), YesButton.Get()})
    if (b) b->Click = nullptr;
}

void RateUsView::Choose(ActionType action) {
  // The first answer removes the handlers of all three buttons, so a second press cannot replace
  // it while the prompt closes.
  ResetButtons();
  action_ = action;
}

eng::Routine RateUsView::ShowRoutine() {
  while (World::HasInstance() && World::Instance().IsLoading()) co_await eng::NextFrame{};
  // The conditions are tested again after the wait, and before the controls go off, since leaving
  // here would not turn them back on.
  if (!ShouldShow() || SaveGame::Instance().WorldLevel() < MinimumWorldLevel) co_return;
  SetGameControls(false);
  // Reset before the buttons are bound, or the previous answer would end the wait at once.
  action_ = ActionType::Wait;
  if (GuiButton* b = LaterButton.Get()) b->Click = [this] { Choose(ActionType::Later); };
  if (GuiButton* b = NeverButton.Get()) b->Click = [this] { Choose(ActionType::Never); };
  if (GuiButton* b = YesButton.Get()) b->Click = [this] { Choose(ActionType::Yes); };
  ShowAnimated();
  while (IsPlaying()) co_await eng::NextFrame{};
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(YesButton.Get(), false);
  while (action_ == ActionType::Wait) co_await eng::NextFrame{};
  Act(action_);
  while (Visible()) co_await eng::NextFrame{};
  SetGameControls(true);
}

void RateUsView::Act(ActionType action) {
  SaveGame& save = SaveGame::Instance();
  switch (action) {
    case ActionType::Later:
      if (Game::HasInstance()) Game::Instance().ScheduleRateUs(GameVars::TimeBetweenRateUs);
      break;
    case ActionType::Never:
      save.SetRateUsDisabled(true);
      break;
    case ActionType::Yes:
      save.SetRateUsDisabled(true);
      if (!Owner().GetEngine().OpenLink(StorePageLink))
        eng::Log::Warning("Could not open the store page", this);
      thankyou_ = true;
      StartRoutine(ThankYouAfterDelay());
      break;
    case ActionType::Wait:
      break;
  }
  save.Save(false);
  HideAnimated();
}

eng::Routine RateUsView::ThankYouAfterDelay() {
  co_await eng::RealSeconds{ThankYouDelay};
  // The flag is already down if the return from the background showed the thanks first, so they
  // appear once.
  if (thankyou_) ShowThankYou();
}

void RateUsView::ShowThankYou() {
  thankyou_ = false;
  if (GuiView* thanks = Gui::HasInstance() ? Gui::Views().Get("ThankYou") : nullptr) thanks->ShowAnimated();
}

void RateUsView::OnAppPause(bool paused) {
  if (!paused && thankyou_) ShowThankYou();
}

bool RateUsView::HandlesMenuButton() {
  // Click is empty once an answer is chosen, so the key is taken only while Later can still be
  // pressed.
  return Visible() && !Hiding() && LaterButton.Get() && LaterButton->Click;
}

bool RateUsView::OnMenuButton() {
  if (GuiButton* later = LaterButton.Get(); later && later->Click) later->Click();
  return true;
}

void RateUsView::Describe(eng::TypeBuilder<RateUsView>& t) {
  t.Name("RateUsView").Base<GuiView>();
  t.Field("LaterButton", &RateUsView::LaterButton);
  t.Field("NeverButton", &RateUsView::NeverButton);
  t.Field("YesButton", &RateUsView::YesButton);
  t.Field("StorePageLink", &RateUsView::StorePageLink);
}

}  // namespace quarn
