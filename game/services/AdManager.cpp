/*
 * Counts every interstitial request and answers that none was shown, so callers carry on at once;
 * the counter is also exposed as a runtime value.
 */
#include "game/services/AdManager.hpp"

#include "engine/base/Log.hpp"

namespace quarn {

bool AdManager::ShowInterstitial() {
  ++interstitialRequests_;
  eng::Log::Info("ShowInterstitial ISAvailable: False", this);
  return false;
}

void AdManager::Describe(eng::TypeBuilder<AdManager>& t) {
  t.Name("AdManager").Base<SceneSingleton<AdManager>>();
  t.Runtime("InterstitialRequests", &AdManager::interstitialRequests_);
}

}  // namespace quarn
