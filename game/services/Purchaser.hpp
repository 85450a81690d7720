#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace quarn {

// The store purchasing controller, one per engine. This build has no store backend: initialisation
// answers at once that the store is unavailable, so purchases stay off and the GUI is not held up.
class Purchaser {
 public:
  using InitDone = std::function<void(bool success)>;

  explicit Purchaser(eng::Engine& engine) : engine_(engine) {}
  static Purchaser& Instance();

  // Starts the store with the full product list; done runs once the store has answered.
  void Initialize(std::vector<std::string> productIds, InitDone done);
  bool Initialized() const { return initialized_; }
  const std::vector<std::string>& Products() const { return products_; }
  // Purchases are possible (a store answered successfully).
  bool UseIAPs() const { return storeAvailable_; }
  // A purchase removed the advertisements.
  bool BypassAds() const;

  // The store-processing view's hooks; absent hooks are skipped.
  std::function<void()> ShowProcessing, HideProcessing, ShowStoreError;

 private:
  eng::Engine& engine_;
  std::vector<std::string> products_;
  bool initialized_ = false;
  bool storeAvailable_ = false;
};

}  // namespace quarn
