#pragma once
#include <functional>

namespace quarn {

// The bridge to the platform's consent form and the answer it keeps (the engine's consent service).
class UserMessagingPlatform {
 public:
  static bool IsConsentFormAvailable();
  static bool IsConsentRequired();
  static bool IsConsentObtained();
  static void ResetConsent();
  // Shows the form where one is needed (always when forced); onDone runs once consent is settled.
  static void RequestConsent(bool forceShowConsent, std::function<void()> onDone);
};

}  // namespace quarn
