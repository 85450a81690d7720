/*
 * Runs the start screen: its buttons open other screens, begin a run or switch the tower, and a
 * wheel button is offered when its time has come and a video is available. Show picks between the
 * play and the wheel container, and OnFrame keeps the rest current while the view is visible. The
 * wheel button's Click doubles as its state: set means enabled, null means disabled.
 */
#include "game/screens/StartView.hpp"

#include <cstdio>

#include "engine/input/ControllerMap.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

namespace {
bool Registered(const char* name) {
  return Gui::HasInstance() && Gui::Views().Get(name) != nullptr;
}
void SetShown(GuiButton* button, bool shown) {
  if (button) button->Owner().SetActive(shown);
}
}  // namespace

void StartView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* b = CharactersButton.Get()) b->Click = [this] { ShowScreen("CharacterSelect", false); };
  if (GuiButton* b = TowersButton.Get()) b->Click = [this] { SwitchTower(); };
  if (GuiButton* b = PlayButton.Get()) b->Click = [this] { StartPlaying(); };
  if (GuiButton* b = OptionsButton.Get()) b->Click = [this] { ShowScreen("SettingsView", false); };
  if (GuiButton* b = ShopButton.Get()) b->Click = [this] { ShowScreen("ShopView", true); };
}

// One of the three is enough: ads bypassed, a controller connected, or a TV.
bool StartView::PlayOnlyMode() {
  const bool bypassAds = Purchaser::Instance().BypassAds();
  return bypassAds || eng::Engine::Current().Controllers().JoystickCount() > 0 || Gui::TV();
}

void StartView::Show() {
  const bool playOnly = PlayOnlyMode();
  if (eng::SceneObject* c = PlayButtonContainer.Get()) c->SetActive(playOnly);
  if (eng::SceneObject* c = WheelButtonContainer.Get()) c->SetActive(!playOnly);
  GuiView::Show();
  // Must follow the choice of containers above, since it overrides that choice when there is no
  // wheel view.
  UpdateScreenButtons();
  if (GuiButton* play = PlayButton.Get(); play && Gui::HasInstance())
    Gui::Instance().UpdateFocus(play, false);
  UpdateWheelButton();
}

// A button opens its screen only once that screen is loaded; the shop follows the game's shop switch.
void StartView::UpdateScreenButtons() {
  const bool shopEnabled = !Game::HasInstance() || Game::Instance().ShopEnabled();
  SetShown(CharactersButton.Get(), Registered("CharacterSelect"));
  SetShown(OptionsButton.Get(), Registered("SettingsView"));
  SetShown(ShopButton.Get(), shopEnabled && Registered("ShopView"));
  // Without the wheel's screen the play container is forced on, so the player still has a way to
  // start.
  if (!Registered("WheelView")) {
    if (eng::SceneObject* c = WheelButtonContainer.Get()) c->SetActive(false);
    if (eng::SceneObject* c = PlayButtonContainer.Get()) c->SetActive(true);
  }
}

void StartView::Reload() {
  if (!Visible() || Hiding()) return;
  HideAnimated();
  StartRoutine(ShowAnimatedInNextFrame());
}

// The next lucky time must lie strictly before now, and a video must be available. Bypassing ads
// rules the wheel out altogether.
bool StartView::ShouldEnableWheel() const {
  if (Purchaser::Instance().BypassAds()) return false;
  const bool due = SaveGame::Instance().NextLuckyTime() < Owner().GetEngine().WallClock().Now();
  return due && AdManager::HasInstance() && AdManager::Instance().VRAvailable();
}

bool StartView::WheelButtonEnabled() const {
  const GuiButton* b = WheelButton.Get();
  return b && b->Click != nullptr;
}

void StartView::UpdateWheelButton() {
  if (ShouldEnableWheel()) {
    EnableWheelButton();
  } else {
    DisableWheelButton();
    // The text is refreshed right below, so the next refresh is due a full second from here.
    elapsedTime_ = 0;
  }
  UpdateLuckyText();
}

void StartView::EnableWheelButton() {
  GuiButton* b = WheelButton.Get();
  if (!b) return;
  b->Click = [this] { OnWheelButtonClick(); };
  b->SetTouchEnabled(true);
}

void StartView::DisableWheelButton() {
  GuiButton* b = WheelButton.Get();
  if (!b) return;
  b->Click = nullptr;
  b->SetTouchEnabled(false);
}

std::string StartView::CountdownText(eng::TimeSpan left) {
  // A time that has run out counts as zero. 125 seconds give 2:05, and zero gives 0:00.
  const int64_t seconds = left.Ticks() > 0 ? left.Ticks() / eng::TimeSpan::TicksPerSecond : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", int(seconds / 60 % 60), int(seconds % 60));
  return text;
}

void StartView::UpdateLuckyText() {
  TextSource* text = LuckyText.Get();
  if (!text) return;
  const eng::DateTime next = SaveGame::Instance().NextLuckyTime();
  const eng::DateTime now = Owner().GetEngine().WallClock().Now();
  // The same strict comparison as in ShouldEnableWheel: at the exact moment the label still shows
  // 0:00.
  if (next < now) {
    text->SetLocalizedKey("Fortune");
  } else {
    text->SetLocalizedKey("");
    text->SetText(CountdownText(next - now));
  }
}

void StartView::OnWheelButtonClick() {
  // Disabled before anything opens. If no video is available by now, the wheel opens without one;
  // otherwise the first callback opens it and the second gives the button back.
  DisableWheelButton();
  if (!AdManager::HasInstance() || !AdManager::Instance().VRAvailable()) {
    ShowWheel();
    return;
  }
  QuarnAnalytics::RegisterWatchAdFortuneWheel();
  AdManager::Instance().ShowVideo([this] { ShowWheel(); }, [this] { EnableWheelButton(); });
}

void StartView::ShowWheel() {
  if (GuiView* wheel = Gui::HasInstance() ? Gui::Views().Get("WheelView") : nullptr) wheel->ShowAnimated();
}

void StartView::ShowScreen(const char* name, bool shop) {
  GuiView* view = Gui::HasInstance() ? Gui::Views().Get(name) : nullptr;
  // An unknown screen opens nothing, and no shop event is recorded for it.
  if (!view) return;
  view->ShowAnimated();
  if (shop) QuarnAnalytics::RegisterShopOpenEvent();
}

void StartView::SwitchTower() {
  SaveGame& save = SaveGame::Instance();
  // Whatever tower is current, if it is not Halloween the switch goes to Halloween. The choice is
  // stored before the restart is asked for.
  save.SetCurrentTower(save.CurrentTower() == "Halloween" ? "Default" : "Halloween");
  HideAnimated();
  if (Game::HasInstance()) Game::Instance().Restart(true);
}

void StartView::StartPlaying() {
  HideAnimated();
  if (Game::HasInstance()) Game::Instance().StartRun();
}

void StartView::OnFrame() {
  GuiView::OnFrame();
  if (!Visible()) return;
  // Acts only when the wanted and the actual state differ, so the handler is not set anew each
  // frame.
  if (ShouldEnableWheel() != WheelButtonEnabled()) UpdateWheelButton();
  // While the button is off, the countdown is redrawn about once a second.
  if (!WheelButtonEnabled()) {
    elapsedTime_ += eng::Time::RealDelta();
    if (elapsedTime_ >= 1) {
      elapsedTime_ = 0;
      UpdateLuckyText();
    }
  }
  // Checked each frame, so a button appears as soon as its screen is registered.
  UpdateScreenButtons();
}

void StartView::Describe(eng::TypeBuilder<StartView>& t) {
  t.Name("StartView").Base<GuiView>();
  t.Field("CharactersButton", &StartView::CharactersButton);
  t.Field("TowersButton", &StartView::TowersButton);
  t.Field("WheelButton", &StartView::WheelButton);
  t.Field("PlayButton", &StartView::PlayButton);
  t.Field("OptionsButton", &StartView::OptionsButton);
  t.Field("ShopButton", &StartView::ShopButton);
  t.Field("WheelButtonContainer", &StartView::WheelButtonContainer);
  t.Field("PlayButtonContainer", &StartView::PlayButtonContainer);
  t.Field("LuckyText", &StartView::LuckyText);
}

}  // namespace quarn
