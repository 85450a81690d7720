#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/coro/Routine.hpp"
#include "engine/object/Event.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

class AdProvider;

// The game's one entry point for advertisements: interstitials between levels and rewarded videos,
// delegated to the provider in force (the null provider until Init, then the desktop stand-in), and
// the events that let the game go quiet while a video covers it.
class AdManager : public eng::ComponentOf<AdManager, SceneSingleton<AdManager>> {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* RewardPlacement = "Unknown";

  AdManager();
  ~AdManager() override;

  // Raised before a video covers the game and after it is gone; then, for a rewarded video that paid
  // out, OnShowVideoSuccess with the placement.
  eng::Event<> OnBeforeShowVideo;
  eng::Event<> OnAfterShowVideo;
  eng::Event<const std::string&> OnShowVideoSuccess;

  // Starts advertising with the platform's provider. Called by the consent step.
  void Init();
  AdProvider& Provider() { return *manager_; }
  bool ShowingVideo() const { return showingVideo_; }
  bool ISAvailable() const;
  bool ISLoading() const;
  bool VRAvailable() const;
  bool VRLoading() const;

  void ShowInterstitial(Callback onDone = nullptr);
  void ShowVideo(Callback onSuccess, Callback onFailure);
  // Interstitial requests made in this run of the game (pacing itself counts in the preferences).
  int InterstitialRequests() const { return interstitialRequests_; }

  void OnFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAppPause(bool paused) override;
  static void Describe(eng::TypeBuilder<AdManager>& t);

 private:
  eng::Routine InterstitialRoutine(Callback onDone);
  eng::Routine VideoRoutine(Callback onSuccess, Callback onFailure);

  std::unique_ptr<AdProvider> manager_;
  bool started_ = false;
  bool showingVideo_ = false;
  int interstitialRequests_ = 0;
};

}  // namespace quarn
