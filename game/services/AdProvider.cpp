/*
 * Decides whether an ad may be loaded or shown and leaves the work itself to virtual operations
 * that a provider overrides. The decision combines the provider's state, purchases, remote values
 * and times kept in the preferences, so pacing carries over between runs. Rewarded videos are held
 * to fewer conditions than interstitials: no pacing, no remote switch and no check for shop
 * purchases.
 */
#include "game/services/AdProvider.hpp"

#include <cmath>

#include "engine/loop/Engine.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/WallClock.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/Purchaser.hpp"

namespace quarn {

eng::Routine AdProvider::_ShowInterstitial() {
  co_return;
}

eng::Routine AdProvider::_ShowVideo() {
  co_return;
}

eng::DateTime AdProvider::Now() const {
  return engine_.WallClock().Now();
}

bool AdProvider::AdsBypassed() const {
  return Purchaser::Instance().BypassAds();
}

bool AdProvider::BoughtInShop() const {
  return Purchaser::Instance().HasBoughtInShop();
}

// Also false when the remote value is missing. Testing this first lets ISPacing use the service
// instance without a check of its own.
bool AdProvider::ISEnabled() const {
  if (!FirebaseInit::HasInstance() || !FirebaseInit::Instance().ReadyToUse()) return false;
  return FirebaseInit::Instance().GetBoolValue("interstitials_enabled");
}

// Returns false for a missing or unreadable time and then leaves out untouched.
bool AdProvider::ReadTime(const char* key, eng::DateTime& out) const {
  const eng::Prefs& prefs = engine_.GetPrefs();
  if (!prefs.HasKey(key)) return false;
  const std::optional<eng::DateTime> t = eng::DateTime::ParseInvariant(prefs.GetString(key));
  if (!t) return false;
  out = *t;
  return true;
}

void AdProvider::StoreNow(const char* key) {
  engine_.GetPrefs().SetString(key, Now().ToInvariantString());
  engine_.GetPrefs().Flush();
}

// Without a readable time the wait counts as over, so the first request is not held back.
bool AdProvider::TimedOut(const char* key) const {
  eng::DateTime last;
  return !ReadTime(key, last) || Now() > last + TryAgainTimeout;
}

// With a minimum of 15 and a frequency of 5, request 15 passes (15 >= 15 and 15 % 5 == 0), 17 is
// refused and 20 passes. A remote value that is absent drops its condition.
bool AdProvider::ISPacing() const {
  FirebaseInit& remote = FirebaseInit::Instance();
  const eng::Prefs& prefs = engine_.GetPrefs();
  bool allowed = true;
  eng::DateTime lastShown;
  if (remote.HasKey(ISFrequencyInMinutes) && ReadTime(ISLastShowedAt, lastShown)) {
    const double minutes = remote.GetDoubleValue(ISFrequencyInMinutes);
    // Spans beyond a year are no pacing anyone meant; they are clamped rather than overflowed.
    const double seconds = std::isfinite(minutes) ? std::clamp(minutes * 60.0, -3.2e7, 3.2e7) : 0.0;
    allowed = Now() > lastShown + eng::TimeSpan::FromSeconds(seconds);
  }
  if (!prefs.HasKey(ISShowCallsCount)) return allowed;
  const int64_t count = prefs.GetInt(ISShowCallsCount, 0);
  if (remote.HasKey(ISMinimum)) allowed = allowed && count >= remote.GetLongValue(ISMinimum);
  if (remote.HasKey(ISFrequency)) {
    const int64_t f = remote.GetLongValue(ISFrequency);
    // The zero case avoids a division by zero. ShowInterstitial raises the count before asking, so
    // a frequency of 0 normally allows no interstitial.
    return allowed && (f == 0 ? count == 0 : count % f == 0);
  }
  return allowed;
}

bool AdProvider::ShouldLoadInterstitial() const {
  if (!InitializedAndReachable() || AdsBypassed() || BoughtInShop() || !ISEnabled() || ISLoading())
    return false;
  // An ad on hand is replaced only once it has expired; with none on hand, the wait since the last
  // request decides.
  if (ISAvailable()) return ISExpired();
  return ISUnavailableTimedOut();
}

bool AdProvider::ShouldShowInterstitial() const {
  return InitializedAndReachable() && !AdsBypassed() && !BoughtInShop() && ISEnabled() && ISAvailable() &&
         ISPacing();
}

bool AdProvider::ShouldLoadVideo() const {
  if (!InitializedAndReachable() || AdsBypassed() || VRLoading()) return false;
  if (VRAvailable()) return VRExpired();
  return VRUnavailableTimedOut();
}

bool AdProvider::ShouldShowVideo() const {
  return InitializedAndReachable() && !AdsBypassed() && VRAvailable();
}

void AdProvider::LoadInterstitial() {
  if (!ShouldLoadInterstitial()) return;
  _LoadInterstitial();
  // Stored even if the provider did nothing, for instance for want of an identifier, so while no
  // ad is on hand such attempts are also spaced by TryAgainTimeout.
  StoreNow(ISLastLoadRequestedAt);
}

void AdProvider::LoadVideo() {
  if (!ShouldLoadVideo()) return;
  _LoadVideo();
  StoreNow(VRLastLoadRequestedAt);
}

eng::Routine AdProvider::ShowInterstitial() {
  eng::Prefs& prefs = engine_.GetPrefs();
  // Counted before the check, because pacing judges the count with this request included: a stored
  // 14 becomes 15 and can meet a minimum of 15.
  prefs.SetInt(ISShowCallsCount, prefs.GetInt(ISShowCallsCount, 0) + 1);
  prefs.Flush();
  if (!ShouldShowInterstitial()) co_return;
  co_await _ShowInterstitial();
  // Stored after the showing ends, so the pacing minutes run from then.
  StoreNow(ISLastShowedAt);
}

eng::Routine AdProvider::ShowVideo() {
  // The reward of the last video must not pay for one that is never shown.
  SetGotReward(false);
  if (ShouldShowVideo()) co_await _ShowVideo();
}

}  // namespace quarn
