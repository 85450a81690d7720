#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdsNetwork.hpp"
#include "game/services/AdProvider.hpp"

namespace quarn {

// The provider over a mobile ad network: one interstitial and one rewarded ad unit (identifiers from
// the "f2p-config" content on phones), loaded, expired after ten minutes, retried four seconds after a
// failure, and shown once each. The network's events may come on any thread; they are handed to the
// main thread before they touch any state.
class AdMobProvider : public AdProvider {
 public:
  static constexpr const char* ConfigFile = "config/f2p-config.ini";
  static constexpr double RetryAfter = 4.0;  // real seconds after a failed load
  enum class AdUnitState { None = 0, Loading = 1, Loaded = 2 };
  struct AdUnit {
    std::string Id;
    AdUnitState State = AdUnitState::None;
    bool Showing = false;
    eng::DateTime LastLoad;
    double lastFailed = -RetryAfter;
  };

  AdMobProvider(eng::Engine& engine, eng::AdsNetwork& network);

  eng::TimeSpan ExpirationTimeout = eng::TimeSpan::FromSeconds(10 * 60);

  void Launch() override;
  void Tick() override;
  bool InitializedAndReachable() const override { return initialized_; }
  bool ISAvailable() const override { return initialized_ && interstitialInfo.State == AdUnitState::Loaded; }
  bool ISLoading() const override { return initialized_ && interstitialInfo.State == AdUnitState::Loading; }
  bool VRAvailable() const override { return initialized_ && rewardedInfo.State == AdUnitState::Loaded; }
  bool VRLoading() const override { return initialized_ && rewardedInfo.State == AdUnitState::Loading; }
  bool ISExpired() const override { return Expired(interstitialInfo); }
  bool VRExpired() const override { return Expired(rewardedInfo); }
  void _LoadInterstitial() override;
  void _LoadVideo() override;
  eng::Routine _ShowInterstitial() override;
  eng::Routine _ShowVideo() override;

  AdUnit interstitialInfo, rewardedInfo;

 private:
  bool Expired(const AdUnit& unit) const;
  bool CanRetry(const AdUnit& unit) const;
  void ReadConfig();
  eng::AdRequest Request() const;
  // The unit's event handlers: each hands its work to the main thread, where it is dropped once this
  // provider is gone.
  eng::AdEvents Events(bool rewarded);
  eng::Routine ShowUnit(AdUnit& unit, eng::AdObject* ad);

  eng::AdsNetwork& network_;
  bool initialized_ = false;
  std::unique_ptr<eng::AdObject> interstitialClient_, rewardedClient_;
  std::vector<std::unique_ptr<eng::AdObject>>
      oldRewarded_;  // a rewarded ad is never destroyed while it may report
  std::function<void(std::function<void()>)> enqueue_;
  std::shared_ptr<AdMobProvider*> self_ = std::make_shared<AdMobProvider*>(this);
};

}  // namespace quarn
