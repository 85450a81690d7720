#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class Engine;

// An ad request: the network's extra parameters ("npa" and the like).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

// What an ad object reports. Any of these may arrive on any thread.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const std::string& message)> failedToShow;
  std::function<void(double amount, const std::string& type)> rewarded;
  std::function<void()> closed;
};

// One interstitial or rewarded ad of an ad unit.
class AdObject {
 public:
  virtual ~AdObject() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
};

// A mobile ad network SDK. Desktop builds have none: the game then uses its own stand-in provider.
class AdsNetwork {
 public:
  virtual ~AdsNetwork() = default;
  virtual void Initialize(std::function<void(const std::string& status)> done) = 0;
  virtual std::unique_ptr<AdObject> CreateInterstitial(const std::string& unitId, AdEvents events) = 0;
  virtual std::unique_ptr<AdObject> CreateRewarded(const std::string& unitId, AdEvents events) = 0;

  // The installed network, or null.
  static AdsNetwork* Of(Engine& engine);
  static void Install(Engine& engine, std::unique_ptr<AdsNetwork> network);
};

}  // namespace eng
