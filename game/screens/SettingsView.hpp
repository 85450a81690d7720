#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;
class GuiToggle;
class TextSource;

// The settings: music and sound switches that drive the mixer at once, the language (English, Spanish,
// Arabic, applied live to every text), the game-services sign-in or sign-out with the leaderboards and
// achievements, the advertising consent form, the community link and, on Apple devices, restoring
// purchases. Opened over the start screen or the pause screen; closing gives the focus back to the
// button below that opened it. Every choice is stored at once, so it survives a restart.
class SettingsView : public eng::ComponentOf<SettingsView, GuiView> {
 public:
  eng::Ref<GuiButton> Leaderboards, Achievements, Discord, Ads, RestorePurchases, GooglePlay, Language, Back;
  eng::Ref<GuiToggle> Music, SFX;
  eng::Ref<eng::SceneObject> GooglePlayContainer, RestorePurchasesContainer, AdsContainer;
  eng::Ref<TextSource> GooglePlayText;
  // The players' chat server invite, opened in the browser.
  std::string CommunityLink = "https://quarn.example/community";

  static constexpr const char* LoginTerm = "Login";
  static constexpr const char* LogoutTerm = "Logout";

  void Show() override;
  void Hide() override;
  void ShowAnimated() override;
  void HideAnimated() override;
  bool HandlesMenuButton() override { return Visible() && !Hiding(); }
  bool OnMenuButton() override;

  void ToggleMusic();
  void ToggleSFX();
  // The next of the game's languages, kept for later starts and applied to every text.
  void NextLanguage();
  void UpdateGooglePlayText();

  static void Describe(eng::TypeBuilder<SettingsView>& t);

 protected:
  // The buttons are bound once the builder has set the fields.
  void OnStart() override;

 private:
  void SignInOrOut();
  // Shows the game-services notice when the services are off; false when they are on.
  bool ServicesOffNotice();
  void OpenCommunity();
  eng::Routine WaitForConsent();
  void ShowContainers();

  bool consentFormAvailable_ = false;
};

}  // namespace quarn
