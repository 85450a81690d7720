/*
 * Loads and shows one interstitial and one rewarded ad, tracking each by a load state and a
 * Showing flag. Tick asks the base class for loads, and the base calls back into the own-load
 * operations when its conditions hold. Network events are queued and change state only when the
 * queue runs them, while ShowUnit polls that state frame by frame. A finished showing puts the
 * unit back to None, which makes it eligible for the next load.
 */
#include "game/services/AdMobProvider.hpp"

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/platform/Formats.hpp"
#include "engine/platform/Ini.hpp"
#include "engine/platform/WallClock.hpp"
#include "game/services/MainThreadRunner.hpp"
#include "game/services/PrivacyManager.hpp"

namespace quarn {

// The enqueuer is fetched once so that network callbacks can carry their own copy and need not
// reach through this object from another thread.
AdMobProvider::AdMobProvider(eng::Engine& engine, eng::AdsNetwork& network)
    : AdProvider(engine), network_(network), enqueue_(MainThreadRunner::Initialize().Enqueuer()) {}

// On other systems, or without the file, both identifiers keep their empty default. An empty
// identifier stops the own-load operations before they create an ad.
void AdMobProvider::ReadConfig() {
  const eng::TargetOs os = engine_.Config().profile.os;
  const char* section = os == eng::TargetOs::Android ? "AdMob-Android"
                        : os == eng::TargetOs::Ios   ? "AdMob-iOS"
                                                     : nullptr;
  if (!section) return;
  const std::optional<std::string> text = engine_.Assets().Text(ConfigFile);
  if (!text) return;
  const eng::Ini ini = eng::Ini::Parse(*text);
  interstitialInfo.Id = ini.Get(section, "interstitialAdUnitId");
  rewardedInfo.Id = ini.Get(section, "rewardedAdUnitId");
}

void AdMobProvider::Launch() {
  ReadConfig();
  eng::Log::Info("AdMob initializing...");
  // The weak pointer tracks self_, which dies with the provider. Locking it does not keep the
  // provider alive, so the check belongs in the queued part, right before the provider is used.
  std::weak_ptr<AdMobProvider*> self = self_;
  network_.Initialize([self, enqueue = enqueue_](const std::string& status) {
    enqueue([self, status] {
      if (auto p = self.lock()) {
        eng::Log::Info("AdMob initialized " + status);
        (*p)->initialized_ = true;
      }
    });
  });
}

// Age counts from the load request, not from the loaded event: an ad requested at 12:00:00 is
// expired after 12:10:00.
bool AdMobProvider::Expired(const AdUnit& unit) const {
  return !unit.Id.empty() && Now() > unit.LastLoad + ExpirationTimeout;
}

// A failure at 20.0 s allows a new try after 24.0 s. lastFailed starts at -4, so the first load is
// free as soon as real time passes zero.
bool AdMobProvider::CanRetry(const AdUnit& unit) const {
  return engine_.RealTime() - unit.lastFailed > RetryAfter;
}

// Runs every frame and relies on the base's checks to turn most calls away. Both waits must pass:
// a request at 0 s that fails at 1 s clears CanRetry after 5 s, but the base still holds it until
// about 10 s after the request.
void AdMobProvider::Tick() {
  if (CanRetry(interstitialInfo)) LoadInterstitial();
  if (CanRetry(rewardedInfo)) LoadVideo();
}

eng::AdRequest AdMobProvider::Request() const {
  eng::AdRequest request;
  // The extra is sent only where consent is required: "0" once it is obtained, "1" while it is
  // not.
  if (PrivacyManager::IsConsentRequired())
    request.extras["npa"] = PrivacyManager::IsConsentObtained() ? "0" : "1";
  return request;
}

eng::AdEvents AdMobProvider::Events(bool rewarded) {
  // A pointer to member holds no address inside the provider, so it can outlive it; it is applied
  // only after the lock has succeeded.
  AdUnit AdMobProvider::*which = rewarded ? &AdMobProvider::rewardedInfo : &AdMobProvider::interstitialInfo;
  eng::AdEvents e;
  std::weak_ptr<AdMobProvider*> self = self_;
  auto post = [self, enqueue = enqueue_](std::function<void(AdMobProvider&)> handler) {
    enqueue([self, handler] {
      if (auto p = self.lock()) handler(**p);
    });
  };
  e.loaded = [post, which, rewarded] {
    post([which, rewarded](AdMobProvider& p) {
      eng::Log::Info(rewarded ? "HandleRewardedAdLoaded event received" : "HandleAdLoaded event received");
      (p.*which).State = AdUnitState::Loaded;
    });
  };
  // A failure returns the unit to None and starts the retry wait. The time is read when the queue
  // runs the handler, not when the network reported.
  e.failedToLoad = [post, which, rewarded](const std::string& message) {
    post([which, rewarded, message](AdMobProvider& p) {
      eng::Log::Info((rewarded ? "HandleRewardedAdFailedToLoad event received with message: "
                               : "HandleFailedToReceiveAd event received with message: ") +
                     message);
      (p.*which).State = AdUnitState::None;
      (p.*which).lastFailed = p.engine_.RealTime();
    });
  };
  // Showing is what keeps ShowUnit waiting; the closed event below releases it.
  e.opening = [post, which, rewarded] {
    post([which, rewarded](AdMobProvider& p) {
      eng::Log::Info(rewarded ? "HandleRewardedAdOpening event received" : "HandleAdOpened event received");
      (p.*which).Showing = true;
      (rewarded ? p.ShowedVR : p.ShowedIS) = true;
    });
  };
  e.closed = [post, which, rewarded] {
    post([which, rewarded](AdMobProvider& p) {
      eng::Log::Info(rewarded ? "HandleRewardedAdClosed event received" : "HandleAdClosed event received");
      (p.*which).Showing = false;
    });
  };
  // The remaining handlers settle the reward, which only the rewarded unit has.
  if (!rewarded) return e;
  e.failedToShow = [post](const std::string& message) {
    post([message](AdMobProvider& p) {
      eng::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
      // A video that broke off once it was on screen still pays.
      if (!p.rewardedInfo.Showing) return;
      p.rewardedInfo.Showing = false;
      p.SetGotReward(true);
    });
  };
  // Amount and type are only logged; the game sees the reward as a plain yes or no.
  e.rewarded = [post](double amount, const std::string& type) {
    post([amount, type](AdMobProvider& p) {
      eng::Log::Info("HandleRewardedAdRewarded event received for " + eng::Formats::DoubleText(amount) + " " +
                     type);
      p.SetGotReward(true);
    });
  };
  return e;
}

void AdMobProvider::_LoadInterstitial() {
  if (interstitialInfo.State == AdUnitState::Loading) return;
  eng::Log::Info("LoadInterstitial interstitialAdUnitId: " + interstitialInfo.Id);
  if (interstitialInfo.Id.empty()) return;
  // Set before the request goes out, so that a quick answer cannot be overwritten by Loading
  // afterwards.
  interstitialInfo.State = AdUnitState::Loading;
  interstitialInfo.LastLoad = Now();
  // Destroys the old ad before the new one is created; the assignment alone would create the new
  // one first.
  interstitialClient_.reset();
  interstitialClient_ = network_.CreateInterstitial(interstitialInfo.Id, Events(false));
  if (interstitialClient_) interstitialClient_->Load(Request());
}

void AdMobProvider::_LoadVideo() {
  if (rewardedInfo.State == AdUnitState::Loading) return;
  eng::Log::Info("LoadVideo rewardedAdUnitId: " + rewardedInfo.Id);
  if (rewardedInfo.Id.empty()) return;
  rewardedInfo.State = AdUnitState::Loading;
  rewardedInfo.LastLoad = Now();
  // The previous ad is parked instead of destroyed because it may still report. Four are kept:
  // parking a fifth destroys the oldest.
  if (rewardedClient_) oldRewarded_.push_back(std::move(rewardedClient_));
  if (oldRewarded_.size() > 4) oldRewarded_.erase(oldRewarded_.begin());
  rewardedClient_ = network_.CreateRewarded(rewardedInfo.Id, Events(true));
  if (rewardedClient_) rewardedClient_->Load(Request());
}

// With an opening event at 0.3 s and a close at 15 s, this ends on the first frame after the
// close; without an opening event it ends after two seconds. In both cases the unit is then spent
// and must be loaded again.
eng::Routine AdMobProvider::ShowUnit(AdUnit& unit, eng::AdObject* ad) {
  const double start = engine_.RealTime();
  if (ad) ad->Show();
  // The ad counts as up for at least two seconds, so its opening event has time to arrive.
  while (unit.Showing || engine_.RealTime() - start < 2.0) co_await eng::NextFrame{};
  unit.State = AdUnitState::None;
}

eng::Routine AdMobProvider::_ShowInterstitial() {
  eng::Log::Info(std::string("ShowInterstitial ISAvailable: ") + (ISAvailable() ? "True" : "False"));
  ShowedIS = false;
  // With nothing loaded, the call turns into a load request and returns without showing.
  if (interstitialInfo.State == AdUnitState::None) {
    LoadInterstitial();
    co_return;
  }
  co_await ShowUnit(interstitialInfo, interstitialClient_.get());
}

eng::Routine AdMobProvider::_ShowVideo() {
  eng::Log::Info(std::string("ShowVideo VRAvailable: ") + (VRAvailable() ? "True" : "False"));
  ShowedVR = false;
  SetGotReward(false);
  if (rewardedInfo.State == AdUnitState::None) {
    LoadVideo();
    co_return;
  }
  co_await ShowUnit(rewardedInfo, rewardedClient_.get());
}

}  // namespace quarn
