#include "game/services/PrivacyManager.hpp"

#include <memory>

#include "engine/coro/Awaitables.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/CrashLogService.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/UserMessagingPlatform.hpp"

namespace quarn {

void PrivacyManager::OnStart() {
  StartRoutine(RequestConsent(false));
}

eng::Routine PrivacyManager::RequestConsent(bool forceShowConsent) {
  // The form may outlive this routine, so its answer lands in a flag both share.
  auto settled = std::make_shared<bool>(false);
  UserMessagingPlatform::RequestConsent(forceShowConsent, [settled] { *settled = true; });
  while (!*settled) co_await eng::NextFrame{};
  UpdateAdsConsentAndRequirement();
  if (AdManager::HasInstance()) AdManager::Instance().Init();
  if (FirebaseInit::HasInstance()) FirebaseInit::Instance().Init();
  ready_ = true;
}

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
