/*
 * Forwards the game's ad requests to the provider in force and wraps each showing in events and
 * callbacks. Showing runs as a routine: the before event, the wait on the provider, the after
 * event, then the caller's callback. A request the provider turns down passes through the same
 * sequence, so the caller is answered either way.
 */
#include "game/services/AdManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/services/AdsNetwork.hpp"
#include "game/services/AdMobProvider.hpp"
#include "game/services/EditorProvider.hpp"
#include "game/services/NullProvider.hpp"

namespace quarn {

// A provider exists from construction on, so the methods below use manager_ without a null check,
// even before Init.
AdManager::AdManager() : manager_(std::make_unique<NullProvider>(eng::Engine::Current())) {}

// Defined here because the header only forward-declares AdProvider, and deleting it through the
// unique_ptr needs the complete type.
AdManager::~AdManager() = default;

void AdManager::Init() {
  // Consent may be asked again from the settings; the provider of this start stays (with its ads).
  if (started_) return;
  started_ = true;
  // Desktop builds have no ad network: the development stand-in provides the ads there.
  eng::Engine& engine = Owner().GetEngine();
  if (eng::AdsNetwork* network = eng::AdsNetwork::Of(engine))
    manager_ = std::make_unique<AdMobProvider>(engine, *network);
  else
    manager_ = std::make_unique<EditorProvider>(engine);
  // The new provider has missed any OnEnable that went to the one it replaces, so it is activated
  // here, after its launch.
  manager_->Launch();
  manager_->Activated();
}

bool AdManager::ISAvailable() const {
  return manager_->ISAvailable();
}
bool AdManager::ISLoading() const {
  return manager_->ISLoading();
}
bool AdManager::VRAvailable() const {
  return manager_->VRAvailable();
}
bool AdManager::VRLoading() const {
  return manager_->VRLoading();
}

void AdManager::ShowInterstitial(Callback onDone) {
  ++interstitialRequests_;
  StartRoutine(InterstitialRoutine(std::move(onDone)));
}

void AdManager::ShowVideo(Callback onSuccess, Callback onFailure) {
  StartRoutine(VideoRoutine(std::move(onSuccess), std::move(onFailure)));
}

// The callback is taken by value so that it lives in the routine's own frame while the ad is up.
eng::Routine AdManager::InterstitialRoutine(Callback onDone) {
  OnBeforeShowVideo.Raise();
  showingVideo_ = true;
  co_await manager_->ShowInterstitial();
  OnAfterShowVideo.Raise();
  if (onDone) onDone();
  // Cleared last, so ShowingVideo() still answers true inside onDone.
  showingVideo_ = false;
}

eng::Routine AdManager::VideoRoutine(Callback onSuccess, Callback onFailure) {
  OnBeforeShowVideo.Raise();
  showingVideo_ = true;
  co_await manager_->ShowVideo();
  OnAfterShowVideo.Raise();
  // The provider clears the reward when a video is requested, so this answer belongs to the
  // present request. A video that was refused or skipped therefore ends in onFailure.
  if (manager_->GotReward()) {
    if (onSuccess) onSuccess();
    OnShowVideoSuccess.Raise(RewardPlacement);
  } else if (onFailure) {
    onFailure();
  }
  showingVideo_ = false;
}

void AdManager::OnFrame() {
  manager_->Tick();
}

void AdManager::OnEnable() {
  manager_->Activated();
}

void AdManager::OnDisable() {
  manager_->Deactivated();
}

void AdManager::OnAppPause(bool paused) {
  if (paused)
    manager_->OnPause();
  else
    manager_->OnResume();
}

void AdManager::Describe(eng::TypeBuilder<AdManager>& t) {
  t.Name("AdManager").Base<SceneSingleton<AdManager>>();
  t.Runtime("ShowingVideo", &AdManager::showingVideo_)
      .Runtime("InterstitialRequests", &AdManager::interstitialRequests_);
}

}  // namespace quarn
