#pragma once
#include <string>

#include "engine/coro/Routine.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/TimeSpan.hpp"

namespace eng {
class Engine;
}

namespace quarn {

// An advertising provider. The base decides when ads are requested and whether an interstitial may be
// shown now (pacing by remote values and by the counters and times kept in the preferences); a concrete
// provider loads and shows its ads through the own-load and own-show operations.
class AdProvider {
 public:
  static constexpr const char* ISLastLoadRequestedAt = "ISLastLoadRequestedAt";
  static constexpr const char* ISShowCallsCount = "ISShowCallsCount";
  static constexpr const char* ISLastShowedAt = "ISLastShowedAt";
  static constexpr const char* VRLastLoadRequestedAt = "VRLastLoadRequestedAt";
  static constexpr const char* ISFrequencyInMinutes = "interstitials_frequency_in_minutes";
  static constexpr const char* ISMinimum = "interstitials_minimum";
  static constexpr const char* ISFrequency = "interstitials_frequency";

  explicit AdProvider(eng::Engine& engine) : engine_(engine) {}
  virtual ~AdProvider() = default;

  eng::TimeSpan TryAgainTimeout = eng::TimeSpan::FromSeconds(10);
  bool ShowedIS = false;
  bool ShowedVR = false;

  virtual void Launch() {}
  virtual void Tick() {}
  virtual bool VRAvailable() const { return false; }
  virtual bool VRLoading() const { return false; }
  virtual bool ISAvailable() const { return false; }
  virtual bool ISLoading() const { return false; }
  virtual bool GotReward() const { return gotReward_; }
  virtual void SetGotReward(bool value) { gotReward_ = value; }
  virtual void RunGui() {}
  virtual void Activated() {}
  virtual void Deactivated() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual bool InitializedAndReachable() const { return true; }
  virtual bool ISExpired() const { return false; }
  virtual void _LoadInterstitial() {}
  virtual eng::Routine _ShowInterstitial();
  virtual bool VRExpired() const { return false; }
  virtual void _LoadVideo() {}
  virtual eng::Routine _ShowVideo();

  // The remote-configuration service is ready and allows interstitials.
  bool ISEnabled() const;
  bool ISUnavailableTimedOut() const { return TimedOut(ISLastLoadRequestedAt); }
  bool VRUnavailableTimedOut() const { return TimedOut(VRLastLoadRequestedAt); }
  bool ISPacing() const;
  bool ShouldLoadInterstitial() const;
  bool ShouldShowInterstitial() const;
  bool ShouldLoadVideo() const;
  bool ShouldShowVideo() const;
  void LoadInterstitial();
  void LoadVideo();
  // Every request counts towards the pacing, shown or not.
  eng::Routine ShowInterstitial();
  eng::Routine ShowVideo();

 protected:
  eng::Engine& engine_;
  eng::DateTime Now() const;

 private:
  bool AdsBypassed() const;
  bool BoughtInShop() const;
  bool TimedOut(const char* key) const;
  bool ReadTime(const char* key, eng::DateTime& out) const;
  void StoreNow(const char* key);

  bool gotReward_ = false;
};

}  // namespace quarn
