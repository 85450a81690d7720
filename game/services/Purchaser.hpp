#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Event.hpp"
#include "engine/services/StoreService.hpp"

namespace eng {
class Engine;
}

namespace quarn {

class IAP;

// Connects the game to the platform store: registers the catalogue, starts purchases and restores, turns
// the store's answers into one success, failure or cancel callback per purchase, drives the
// store-processing hooks, formats prices and grants each validated purchase through the catalogue entry
// that owns the product. The store's answers may come on any thread; all their work runs on the main
// thread through the main-thread runner. One per engine.
class Purchaser : public eng::StoreListener {
 public:
  using Callback = std::function<void()>;
  using InitDone = std::function<void(bool success)>;
  // What the store-processing view shows: nothing, the wait, or the store error.
  enum class Processing { Hidden, Waiting, Error };
  // Currencies shown with a symbol of their own before the plain amount.
  static constexpr std::array<std::pair<const char*, const char*>, 2> CURRENCY_EXCEPTIONS{
      {{"JPY", "\xC2\xA5"}, {"KRW", "\xE2\x82\xA9"}}};
  static constexpr const char* BypassAdsKey = "BypassAds";
  static constexpr const char* HasBoughtInShopKey = "HasBoughtInShop";

  explicit Purchaser(eng::Engine& engine) : engine_(engine) {}
  static Purchaser& Instance();

  // False on desktop players, which have no store.
  bool UseIAPs() const;
  bool IsInitialized() const { return initialized_; }
  void InitializePurchasing(std::vector<IAP*> products, std::string bypassAdsProductId,
                            InitDone onInitialized);
  bool CanBuyProduct(const std::string& productId);
  std::string ProductPrice(const std::string& productId);
  void BuyProduct(const std::string& productId, Callback onSuccess, Callback onFailure, Callback onCancel);
  void RestorePurchases();

  bool BypassAds() const;
  void SetBypassAds(bool value);
  bool HasBoughtInShop() const;
  void SetHasBoughtInShop(bool value);
  bool BypassAdsEnabled() const { return !bypassAdsProductId_.empty(); }

  // Raised with the product id of each granted purchase.
  eng::Event<const std::string&> OnProcessPurchase;
  // The store-processing view's hooks; the game controller connects them.
  Callback GuiShowProcessing, GuiHideProcessing, GuiShowStoreError;
  Processing ProcessingState() const { return processing_; }

  // The store's answers.
  void OnInitialized() override;
  void OnInitializeFailed(eng::StoreInitFailure reason) override;
  void ProcessPurchase(const eng::StorePurchase& purchase) override;
  void OnPurchaseFailed(const std::string& productId, eng::StorePurchaseFailure reason) override;

 private:
  void OnMain(std::function<void()> job);
  void CheckPurchasedProducts();
  void Grant(const eng::StorePurchase& purchase);
  void ShowProcessing();
  void HideProcessing();
  void ShowStoreError();
  // Takes the pending callbacks (a callback may start the next purchase) and runs one of them.
  void Finish(Callback Purchaser::*which);

  eng::Engine& engine_;
  eng::StoreService* store_ = nullptr;
  bool initialized_ = false;
  std::vector<IAP*> products_;
  std::string bypassAdsProductId_;
  std::function<void(std::function<void()>)> enqueue_;
  InitDone onInitialized_;
  Callback onSuccess_, onFailure_, onCancel_;
  Processing processing_ = Processing::Hidden;
};

}  // namespace quarn
