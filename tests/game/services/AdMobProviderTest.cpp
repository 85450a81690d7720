/*
 * Runs the AdMob provider against a scripted network that records requests and answers only when a
 * test fires an ad's events. The answers come from a worker thread, and the tests then run frames
 * on the main thread before they look at the provider's state. Waits for a retry are measured in
 * frames, while the age of a loaded ad follows the wall clock, which a test moves by itself.
 */
#include "game/services/AdMobProvider.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.hpp"
#include "tests/game/services/ServicesFixture.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

// An ad network whose answers the test gives, from another thread as a real SDK may.
struct ScriptedNetwork : eng::AdsNetwork {
  struct Ad : eng::AdObject {
    Ad(ScriptedNetwork& n, std::string id, eng::AdEvents e)
        : network(n), unit(std::move(id)), events(std::move(e)) {}
    // Loading only records the request, so a unit stays in its loading state until the test fires
    // one of its events.
    void Load(const eng::AdRequest& r) override { network.requests.push_back(r); }
    void Show() override { ++network.shows; }
    ScriptedNetwork& network;
    std::string unit;
    eng::AdEvents events;
  };
  // Keeps the callback without calling it, which leaves the moment of initialization to the test.
  void Initialize(std::function<void(const std::string&)> d) override { done = std::move(d); }
  std::unique_ptr<eng::AdObject> CreateInterstitial(const std::string& id, eng::AdEvents e) override {
    auto ad = std::make_unique<Ad>(*this, id, std::move(e));
    interstitial = ad.get();
    ++created;
    return ad;
  }
  std::unique_ptr<eng::AdObject> CreateRewarded(const std::string& id, eng::AdEvents e) override {
    auto ad = std::make_unique<Ad>(*this, id, std::move(e));
    rewarded = ad.get();
    ++created;
    return ad;
  }
  // Joins before returning, so events come from another thread but strictly one after the other,
  // and locals captured by reference outlive the thread.
  static void FromWorker(const std::function<void()>& f) {
    std::thread t(f);
    t.join();
  }

  std::function<void(const std::string&)> done;
  // These point at the newest ad of each kind. The ad belongs to whoever took the unique_ptr, so a
  // pointer is usable only while that owner keeps it; null means that none of the kind was
  // created.
  Ad* interstitial = nullptr;
  Ad* rewarded = nullptr;
  std::vector<eng::AdRequest> requests;
  int created = 0, shows = 0;
};

// A set of services with the scripted network installed and already initialized. The ini text
// defaults to one id for each kind of ad.
struct NetworkGame {
  explicit NetworkGame(
      bool consent, const char* ini = "[AdMob-Android]\ninterstitialAdUnitId=is-1\nrewardedAdUnitId=vr-1\n")
      : services(
            save.Path(),
            [&](eng::Engine& e) {
              std::filesystem::create_directories(content / "config");
              SaveTempDir::WriteFile(content / AdMobProvider::ConfigFile, ini);
              auto n = std::make_unique<ScriptedNetwork>();
              // The engine takes over the network, and this raw pointer stays behind for scripting
              // its answers.
              network = n.get();
              eng::AdsNetwork::Install(e, std::move(n));
              ServicesFixture::Consent(e, consent);
            },
            true, content.Path().string()) {
    // Answers the initialization from a worker, then gives the main thread two frames to take it
    // in and request the first ads.
    ScriptedNetwork::FromWorker([this] { network->done("Ready"); });
    services.engine.RunFrames(2);
  }
  AdMobProvider& provider() { return dynamic_cast<AdMobProvider&>(services.ads->Provider()); }
  void Frames(int n) { services.engine.RunFrames(n); }

  // The order of these members matters. services is built last because its setup hook writes into
  // content and sets network; declared after it, network would be reset to null by its own
  // initializer. Being last, services is also destroyed before the folders it uses.
  SaveTempDir save, content;
  ScriptedNetwork* network = nullptr;
  ServicesFixture services;
};

TEST(AdMobProvider, LoadsBothUnitsWithTheConsentInTheRequestAndRetriesAFailedLoadOnlyAfterItsWaits) {
  for (bool consent : {true, false}) {
    NetworkGame g(consent);
    ASSERT_TRUE(g.provider().InitializedAndReachable());
    ASSERT_EQ(g.network->created, 2) << "one interstitial and one rewarded ad requested";
    EXPECT_EQ(g.network->interstitial->unit, "is-1");
    EXPECT_EQ(g.network->rewarded->unit, "vr-1");
    // "npa" asks for non-personalized ads, so it is the opposite of the consent.
    EXPECT_EQ(g.network->requests[0].extras.at("npa"), consent ? "0" : "1");
    EXPECT_TRUE(g.provider().ISLoading());
    ScriptedNetwork::FromWorker([&] { g.network->rewarded->events.failedToLoad("no fill"); });
    g.Frames(2);
    EXPECT_EQ(g.provider().rewardedInfo.State, AdMobProvider::AdUnitState::None);
    // About five seconds after the failure the retry wait is over but the ten seconds since the
    // request are not. Six seconds later both are, and only the failed rewarded ad is requested
    // again: 2 + 1 = 3. The interstitial is still loading and adds nothing.
    g.Frames(5 * 60);
    EXPECT_EQ(g.network->created, 2) << "five seconds: past the retry wait, not the ten since the request";
    g.Frames(6 * 60);
    EXPECT_EQ(g.network->created, 3) << "reloaded once both waits are over";
  }
}

TEST(AdMobProvider, AnEmptyUnitNeverLoadsAndALoadedAdExpiresAfterTenMinutes) {
  NetworkGame g(true, "[AdMob-Android]\ninterstitialAdUnitId=\nrewardedAdUnitId=vr-1\n");
  // No ad object is created at all for an empty id, not one that fails to load.
  EXPECT_EQ(g.network->interstitial, nullptr);
  ASSERT_NE(g.network->rewarded, nullptr);
  ScriptedNetwork::FromWorker([&] { g.network->rewarded->events.loaded(); });
  g.Frames(2);
  EXPECT_TRUE(g.provider().VRAvailable());
  // Twenty seconds are longer than both retry waits, so a loaded ad mistaken for a failed one
  // would raise the count here.
  g.Frames(20 * 60);
  EXPECT_EQ(g.network->created, 1) << "a loaded ad stays";
  // The clock moves in hours, so 11.0 / 60 is eleven minutes, one more than an ad may age.
  g.services.engine.AdvanceWallClock(11.0 / 60);
  g.Frames(2);
  EXPECT_EQ(g.network->created, 2) << "older than ten minutes: loaded again";
}

TEST(AdMobProvider, AVideoPaysForTheRewardOrABreakAfterItOpenedButNotWhenClosedEarly) {
  struct Case {
    std::vector<const char*> events;
    const char* expected;
  };
  // The order decides: a failure to show pays once the ad has opened, but the same failure before
  // opening does not. Closing pays only if the reward was announced first.
  const Case cases[] = {
      {{"opening", "rewarded", "closed"}, "reward"},
      {{"opening", "closed"}, "skip"},
      {{"opening", "failedToShow"}, "reward"},
      {{"failedToShow"}, "skip"},
  };
  for (const Case& c : cases) {
    NetworkGame g(true);
    ScriptedNetwork::FromWorker([&] { g.network->rewarded->events.loaded(); });
    g.Frames(2);
    ASSERT_TRUE(g.services.ads->VRAvailable());
    std::string result;
    g.services.ads->ShowVideo([&] { result = "reward"; }, [&] { result = "skip"; });
    // Checked before a frame has run, so ShowVideo must reach the network's Show by itself.
    EXPECT_EQ(g.network->shows, 1);
    eng::AdEvents& e = g.network->rewarded->events;
    // No frame runs between the events, so they arrive in one burst and the result has to follow
    // from their order.
    for (std::string ev : c.events)
      ScriptedNetwork::FromWorker([&] {
        if (ev == "opening") e.opening();
        if (ev == "rewarded") e.rewarded(1, "coins");
        if (ev == "closed") e.closed();
        if (ev == "failedToShow") e.failedToShow("broken");
      });
    g.Frames(3 * 60);
    EXPECT_EQ(result, c.expected) << c.events.size() << " events, first " << c.events[0];
    EXPECT_FALSE(g.services.ads->ShowingVideo());
    EXPECT_EQ(g.provider().rewardedInfo.State, AdMobProvider::AdUnitState::None) << "an ad is shown once";
  }
}

}  // namespace
}  // namespace quarn::test
