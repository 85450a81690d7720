/*
 * Forwards each consent question or request to the consent service of the current engine and keeps
 * no state of its own.
 */
#include "game/services/UserMessagingPlatform.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/services/ConsentService.hpp"

namespace quarn {

namespace {
// Looked up on every call rather than kept, so the service is that of whichever engine is current.
eng::ConsentService& Service() {
  return eng::ConsentService::Of(eng::Engine::Current());
}
}  // namespace

bool UserMessagingPlatform::IsConsentFormAvailable() {
  return Service().IsConsentFormAvailable();
}
bool UserMessagingPlatform::IsConsentRequired() {
  return Service().IsConsentRequired();
}
bool UserMessagingPlatform::IsConsentObtained() {
  return Service().IsConsentObtained();
}
void UserMessagingPlatform::ResetConsent() {
  Service().ResetConsent();
}
void UserMessagingPlatform::RequestConsent(bool forceShowConsent, std::function<void()> onDone) {
  Service().RequestConsent(forceShowConsent, std::move(onDone));
}

}  // namespace quarn
