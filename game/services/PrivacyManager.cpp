/*
 * Runs the consent step at start and draws the form while the consent service shows it. OnStart
 * runs RequestConsent, which passes on the current answer, starts ads and FirebaseInit and marks
 * the component ready without waiting for the player. OnFrame turns Enter or Escape into the
 * answer, and the callback given to UserMessagingPlatform passes the consent state on again.
 */
#include "game/services/PrivacyManager.hpp"

#include "engine/coro/Awaitables.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/ConsentService.hpp"
#include "engine/services/CrashLogService.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/UserMessagingPlatform.hpp"

namespace quarn {

void PrivacyManager::OnStart() {
  StartRoutine(RequestConsent(false));
}

void PrivacyManager::OnFrame() {
  eng::Engine& engine = Owner().GetEngine();
  eng::ConsentService& consent = eng::ConsentService::Of(engine);
  // Without this check, Enter or Escape pressed during play would answer a form that is not on
  // screen.
  if (!consent.FormShowing()) return;
  const eng::Input& input = engine.GetInput();
  if (input.GetKeyDown(eng::Key::Enter)) consent.Answer(true);
  if (input.GetKeyDown(eng::Key::Escape)) consent.Answer(false);
}

void PrivacyManager::OnEnable() {
  // The drawer captures this, so OnDisable has to remove it before the component goes away.
  drawSystem_ = Owner().GetEngine().GetGraphics().AddDrawer(1001, [this] { DrawForm(); });
}

void PrivacyManager::OnDisable() {
  Owner().GetEngine().GetGraphics().RemoveDrawer(drawSystem_);
  drawSystem_ = 0;
}

void PrivacyManager::DrawForm() {
  eng::Engine& engine = Owner().GetEngine();
  if (!eng::ConsentService::Of(engine).FormShowing()) return;
  const float w = float(engine.ScreenWidth()), h = float(engine.ScreenHeight());
  eng::OrthoView view;
  view.orthoSize = h * 0.5f;  // one world unit per pixel
  view.viewportWidth = int(w);
  view.viewportHeight = int(h);
  // Keeps what is already drawn, so the form appears over the game.
  view.clear = false;
  eng::DrawList& list = engine.GetGraphics().Stage(eng::Graphics::Gui).list;
  const int v = list.AddView(view);
  // The orders 1000, 1001 and 1002 stack the dimming layer, the panel and the text.
  list.FillRect(v, {0, 0}, {w, h}, {eng::Rgba{0, 0, 0, 160}, 1000, 0});
  list.FillRect(v, {0, 0}, {w * 0.9f, h * 0.3f}, {eng::Rgba{40, 44, 70, 255}, 1001, 0});
  eng::TextStyle ink;
  ink.align = eng::TextAlign::Center;
  ink.size = w / 22;
  // Centres the four lines on y 0: at a width of 1100 the text size is 50, so they sit at 120, 40,
  // -40 and -120.
  float y = ink.size * 2.4f;
  for (const char* line : FormLines) {
    list.Text(v, line, {0, y}, ink, 1002);
    y -= ink.size * 1.6f;
  }
}

eng::Routine PrivacyManager::RequestConsent(bool forceShowConsent) {
  // The services start now with the answer as it stands (unanswered: nothing is consented to), so a
  // form left open changes nothing the game does; the player's answer is passed on when it comes.
  UserMessagingPlatform::RequestConsent(forceShowConsent, [] { UpdateAdsConsentAndRequirement(); });
  // Has to come before the two Init calls, so that the services start with collection already set
  // to the current answer.
  UpdateAdsConsentAndRequirement();
  // Either service is skipped when it has no instance, and the component still becomes ready.
  if (AdManager::HasInstance()) AdManager::Instance().Init();
  if (FirebaseInit::HasInstance()) FirebaseInit::Instance().Init();
  ready_ = true;
  // Nothing above is awaited, so the routine does not pause between its steps.
  co_return;
}

// Reads the consent state afresh instead of taking it as an argument, so the same call serves both
// the start and the form's callback. Crash reports, analytics and ad personalisation all follow
// that one flag.
void PrivacyManager::UpdateAdsConsentAndRequirement() {
  eng::Engine& engine = eng::Engine::Current();
  const bool obtained = IsConsentObtained();
  // The ad provider reads IsConsentRequired and IsConsentObtained when it builds its requests.
  eng::CrashLogService::Of(engine).SetCollectionEnabled(obtained);
  eng::AnalyticsService& analytics = eng::AnalyticsService::Of(engine);
  analytics.SetCollectionEnabled(obtained);
  analytics.SetUserProperty(eng::AnalyticsService::UserPropertyAllowAdPersonalization,
                            obtained ? "true" : "false");
}

void PrivacyManager::ResetConsent() {
  UserMessagingPlatform::ResetConsent();
}
bool PrivacyManager::IsConsentFormAvailable() {
  return UserMessagingPlatform::IsConsentFormAvailable();
}
bool PrivacyManager::IsConsentRequired() {
  return UserMessagingPlatform::IsConsentRequired();
}
bool PrivacyManager::IsConsentObtained() {
  return UserMessagingPlatform::IsConsentObtained();
}

void PrivacyManager::Describe(eng::TypeBuilder<PrivacyManager>& t) {
  t.Name("PrivacyManager").Base<SceneSingleton<PrivacyManager>>();
  t.Runtime("Ready", &PrivacyManager::ready_);
}

}  // namespace quarn
