#pragma once
#include "engine/object/Event.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

// The advertising façade: interstitials between levels, rewarded videos, and the hooks that let the
// game silence itself while a video plays. This build has no ad provider, so nothing is ever
// available and no video ever shows.
class AdManager : public eng::ComponentOf<AdManager, SceneSingleton<AdManager>> {
 public:
  // Raised before a video covers the game and after it is gone.
  eng::Event<>& OnBeforeVideo() { return beforeVideo_; }
  eng::Event<>& OnAfterVideo() { return afterVideo_; }

  bool IsVideoAdShowing() const { return videoShowing_; }
  bool IsRewardedVideoAvailable() const { return false; }
  // Shows an interstitial when the provider has one loaded; false when none was shown.
  bool ShowInterstitial();
  int InterstitialRequests() const { return interstitialRequests_; }

  static void Describe(eng::TypeBuilder<AdManager>& t);

 private:
  eng::Event<> beforeVideo_;
  eng::Event<> afterVideo_;
  bool videoShowing_ = false;
  int interstitialRequests_ = 0;
};

}  // namespace quarn
