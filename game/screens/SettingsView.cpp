/*
 * Connects the settings screen's widgets to the save, the localization, the consent form, the
 * store and the game services. OnStart binds the clicks and sets the two switches from the save;
 * from then on a click changes the stored value or calls a service, and the widget is refreshed
 * from the result. The three optional rows take another path: ShowContainers decides them whenever
 * the screen shows and once more when WaitForConsent ends, and Hide turns them off. Widget
 * references may be empty, so they are tested before use.
 */
#include "game/screens/SettingsView.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameServices.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiToggle.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/GooglePlayManager.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/PrivacyManager.hpp"
#include "game/services/Purchaser.hpp"

namespace quarn {

namespace {
// Gives null while there is no Gui, so callers test the result before using it.
GuiView* View(const char* name) {
  return Gui::HasInstance() ? Gui::Views().Get(name) : nullptr;
}

// Depth-first search below o; o itself is not tested. A child with the right name but no GuiButton
// does not end the search: its own children are looked through next.
GuiButton* ButtonNamed(eng::SceneObject& o, const std::string& name) {
  for (eng::SceneObject* c : o.Children()) {
    if (c->Name() == name)
      if (GuiButton* b = c->Get<GuiButton>()) return b;
    if (GuiButton* b = ButtonNamed(*c, name)) return b;
  }
  return nullptr;
}

void ApplyMusicAndSFX() {
  if (Game::HasInstance()) Game::Instance().UpdateMusicAndSFX();
}
}  // namespace

void SettingsView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* b = Back.Get()) b->Click = [this] { HideAnimated(); };
  if (GuiButton* b = Leaderboards.Get())
    b->Click = [this] {
      // ServicesOffNotice returns true when it has dealt with the click, so the list is opened
      // only when the services are on. The callback reads the login state again for the sign-in
      // label.
      if (!ServicesOffNotice()) GameServices::ShowLeaderboard([this] { UpdateGooglePlayText(); });
    };
  if (GuiButton* b = Achievements.Get())
    b->Click = [this] {
      if (!ServicesOffNotice()) GameServices::ShowAchievements([this] { UpdateGooglePlayText(); });
    };
  if (GuiButton* b = Discord.Get()) b->Click = [this] { OpenCommunity(); };
  if (GuiButton* b = Ads.Get())
    b->Click = [] {
      // The consent routine is started on the manager, not on this view, so it runs as the
      // manager's routine.
      if (PrivacyManager::HasInstance())
        PrivacyManager::Instance().StartRoutine(PrivacyManager::Instance().RequestConsent(true));
    };
  if (GuiButton* b = RestorePurchases.Get()) b->Click = [] { Purchaser::Instance().RestorePurchases(); };
  if (GuiButton* b = GooglePlay.Get()) b->Click = [this] { SignInOrOut(); };
  if (GuiButton* b = Language.Get()) b->Click = [this] { NextLanguage(); };
  SaveGame& save = SaveGame::Instance();
  if (GuiToggle* t = Music.Get()) {
    // The state is set before the handler is bound, so this first SetToggle cannot reach
    // ToggleMusic and flip the saved value. The sound switch below keeps the same order.
    t->SetToggle(save.Music());
    t->Click = [this] { ToggleMusic(); };
  }
  if (GuiToggle* t = SFX.Get()) {
    t->SetToggle(save.SFX());
    t->Click = [this] { ToggleSFX(); };
  }
  // Whether a consent form exists may not be known yet, so a routine waits for the answer instead
  // of holding up the start.
  StartRoutine(WaitForConsent());
}

void SettingsView::Show() {
  GuiView::Show();
  ShowContainers();
}

void SettingsView::Hide() {
  GuiView::Hide();
  // The containers are the screen's own content: showing them is only for while it shows.
  for (eng::SceneObject* c : {GooglePlayContainer.Get(), RestorePurchasesContainer.Get(), AdsContainer.Get()})
    if (c) c->SetActive(false);
}

void SettingsView::ShowContainers() {
  // The sign-in is for devices with a game-services provider (they may have been switched on since
  // the screen was built); purchases are restored by hand only on Apple's store, which asks for it.
  if (eng::SceneObject* c = GooglePlayContainer.Get()) c->SetActive(!GameServices::Disabled());
  if (eng::SceneObject* c = RestorePurchasesContainer.Get()) c->SetActive(Gui::iOS() || Gui::AppleTV());
  // The flag starts false, so the advertising row stays hidden until WaitForConsent has its
  // answer.
  if (eng::SceneObject* c = AdsContainer.Get()) c->SetActive(consentFormAvailable_);
}

// Checks once a frame until the manager exists and is ready. If the screen is hidden at that
// moment only the flag is stored, and the next Show applies it; switching the rows on here would
// show them without their screen.
eng::Routine SettingsView::WaitForConsent() {
  while (!PrivacyManager::HasInstance() || !PrivacyManager::Instance().Ready()) co_await eng::NextFrame{};
  consentFormAvailable_ = PrivacyManager::IsConsentFormAvailable();
  if (Visible()) ShowContainers();
}

// The save holds the true state, not the widget: the saved value is flipped and written, and the
// switch is then set from it, so the two agree. The mixer is updated last, after the new value is
// in place.
void SettingsView::ToggleMusic() {
  SaveGame& save = SaveGame::Instance();
  save.SetMusic(!save.Music());
  save.Save(false);
  if (GuiToggle* t = Music.Get()) t->SetToggle(save.Music());
  ApplyMusicAndSFX();
}

void SettingsView::ToggleSFX() {
  SaveGame& save = SaveGame::Instance();
  save.SetSFX(!save.SFX());
  save.Save(false);
  if (GuiToggle* t = SFX.Get()) t->SetToggle(save.SFX());
  ApplyMusicAndSFX();
}

void SettingsView::NextLanguage() {
  if (!Gui::HasInstance()) return;
  Localization& texts = Gui::Instance().Texts();
  const auto& languages = texts.Languages();
  if (languages.empty()) return;
  // Steps to the entry after the current language and wraps round: of three languages, the third
  // leads to the first. A current language that is not in the list also gives the first. The end
  // test must come before at + 1, which may not be formed from the end iterator.
  auto at = std::find(languages.begin(), languages.end(), texts.CurrentLanguage());
  const std::string& next =
      at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
  if (texts.ChooseLanguage(next)) eng::Log::Info("Language: " + next);
}

// True means the services are off and the caller must stop, even if the notice view could not be
// found.
bool SettingsView::ServicesOffNotice() {
  if (!GameServices::Disabled()) return false;
  // With the provider switched off there is no list to show; the notice says why.
  if (GuiView* notice = View("GameCenterDisabled")) notice->ShowAnimated();
  return true;
}

// Signing out is followed by the label update directly; signing in leaves the update to the
// callback.
void SettingsView::SignInOrOut() {
  if (GooglePlayManager::HasInstance() && GooglePlayManager::Instance().LoggedIn()) {
    GooglePlayManager::Instance().Logout();
    UpdateGooglePlayText();
    return;
  }
  GameServices::LoadGooglePlayServices(true, [this] { UpdateGooglePlayText(); });
}

void SettingsView::OpenCommunity() {
  if (!Owner().GetEngine().OpenLink(CommunityLink))
    eng::Log::Warning("Could not open the community link", this);
}

// Does nothing while the label is inactive, for example when its row is hidden, so it has to be
// called again once the label shows.
void SettingsView::UpdateGooglePlayText() {
  TextSource* text = GooglePlayText.Get();
  if (!text || !text->Owner().ActiveInTree()) return;
  const bool signedIn = GooglePlayManager::HasInstance() && GooglePlayManager::Instance().LoggedIn();
  text->SetLocalizedKey(signedIn ? LogoutTerm : LoginTerm);
}

void SettingsView::ShowAnimated() {
  GuiView::ShowAnimated();
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(Leaderboards.Get(), false);
  // Comes after the base call because the label is written only while it is active.
  UpdateGooglePlayText();
}

void SettingsView::HideAnimated() {
  GuiView::HideAnimated();
  if (!Gui::HasInstance()) return;
  // The view below is looked up when the GUI runs this, not at the time of closing. The lambda
  // captures nothing, so it does not depend on this view. The pause screen is tried first, and if
  // neither screen is visible the focus stays where it is.
  Gui::Instance().RunOnReady([] {
    GuiView* pause = View("PauseView");
    GuiView* start = View("StartView");
    GuiButton* below = nullptr;
    if (pause && pause->Visible())
      below = ButtonNamed(pause->Owner(), "Options");
    else if (start && start->Visible())
      below = ButtonNamed(start->Owner(), "OptionsButton");
    if (below) Gui::Instance().UpdateFocus(below, false);
  });
}

bool SettingsView::OnMenuButton() {
  HideAnimated();
  return true;
}

// The widget references and the link are described under their own names. The consent flag is left
// out, as WaitForConsent works it out on each run.
void SettingsView::Describe(eng::TypeBuilder<SettingsView>& t) {
  t.Name("SettingsView").Base<GuiView>();
  t.Field("Leaderboards", &SettingsView::Leaderboards);
  t.Field("Achievements", &SettingsView::Achievements);
  t.Field("Discord", &SettingsView::Discord);
  t.Field("Ads", &SettingsView::Ads);
  t.Field("RestorePurchases", &SettingsView::RestorePurchases);
  t.Field("GooglePlay", &SettingsView::GooglePlay);
  t.Field("Language", &SettingsView::Language);
  t.Field("Back", &SettingsView::Back);
  t.Field("Music", &SettingsView::Music);
  t.Field("SFX", &SettingsView::SFX);
  t.Field("GooglePlayContainer", &SettingsView::GooglePlayContainer);
  t.Field("RestorePurchasesContainer", &SettingsView::RestorePurchasesContainer);
  t.Field("AdsContainer", &SettingsView::AdsContainer);
  t.Field("GooglePlayText", &SettingsView::GooglePlayText);
  t.Field("CommunityLink", &SettingsView::CommunityLink);
}

}  // namespace quarn
