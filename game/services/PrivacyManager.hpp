#pragma once
#include "engine/coro/Routine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

// Settles the player's privacy consent before advertising and the remote-configuration and analytics
// services start, passes it on to them, and tells the rest of the game when that is done (Ready).
// Consent is what the player answered: until then nothing is consented to, so ads are requested
// non-personalised and no analytics or crash reports are collected. Where the platform offers a form it
// is shown when the player has not answered yet (or when asked again from the settings), and the answer
// is passed on as soon as it is given.
class PrivacyManager : public eng::ComponentOf<PrivacyManager, SceneSingleton<PrivacyManager>> {
 public:
  // The consent step has finished and advertising and remote configuration have been started.
  bool Ready() const { return ready_; }

  eng::Routine RequestConsent(bool forceShowConsent);
  // Passes the settled answer to every service that collects data or shows ads.
  static void UpdateAdsConsentAndRequirement();
  static void ResetConsent();
  static bool IsConsentFormAvailable();
  static bool IsConsentRequired();
  static bool IsConsentObtained();

  // The form's lines, drawn over the game while it waits for the player's answer.
  static constexpr const char* FormLines[] = {"May Quarn keep play statistics", "and crash reports, and ask",
                                              "for ads chosen for you?", "Enter: yes      Esc: no"};

  void OnStart() override;
  void OnFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<PrivacyManager>& t);

 private:
  void DrawForm();

  bool ready_ = false;
  int drawSystem_ = 0;
};

}  // namespace quarn
