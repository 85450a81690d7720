/*
 * Records the product list and reports the store as unavailable, and reads the advertisement
 * bypass from the engine's preferences.
 */
#include "game/services/Purchaser.hpp"

#include "engine/base/Log.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/platform/Prefs.hpp"

namespace quarn {

Purchaser& Purchaser::Instance() {
  return eng::EngineLocal<Purchaser>::Of(eng::Engine::Current());
}

void Purchaser::Initialize(std::vector<std::string> productIds, InitDone done) {
  products_ = std::move(productIds);
  // Initialized means the store has answered, even with a failure. State is set before done runs,
  // and done runs inside this call.
  initialized_ = true;
  storeAvailable_ = false;
  eng::Log::Warning("Store initialisation failed: no store on this platform");
  if (done) done(false);
}

bool Purchaser::BypassAds() const {
  return engine_.GetPrefs().GetInt("BypassAds", 0) == 1;
}

}  // namespace quarn
