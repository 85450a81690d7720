/*
 * Takes a purchase from the request to the granted content. InitializePurchasing registers the
 * products and has to succeed before buying, pricing or restoring works. BuyProduct keeps one set
 * of callbacks and hands the product to the store, whose answer comes back through ProcessPurchase
 * or OnPurchaseFailed. Those move to the main thread through OnMain, and Finish then runs one
 * callback and drops the others. A valid purchase that arrives with no callbacks pending is still
 * granted.
 */
#include "game/services/Purchaser.hpp"

#include <cstdio>

#include "engine/base/Log.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/services/IAP.hpp"
#include "game/services/IAPs.hpp"
#include "game/services/MainThreadRunner.hpp"

namespace quarn {

Purchaser& Purchaser::Instance() {
  return eng::EngineLocal<Purchaser>::Of(eng::Engine::Current());
}

bool Purchaser::UseIAPs() const {
  return IAPs::UseIAPs(engine_);
}

// Drops the job while there is no queue; InitializePurchasing takes one before it first calls the
// store.
void Purchaser::OnMain(std::function<void()> job) {
  if (enqueue_) enqueue_(std::move(job));
}

void Purchaser::InitializePurchasing(std::vector<IAP*> products, std::string bypassAdsProductId,
                                     InitDone onInitialized) {
  // The store may answer on any thread: its answers are handed over through a queue taken here, on
  // the main thread.
  if (!enqueue_) enqueue_ = MainThreadRunner::Initialize().Enqueuer();
  onInitialized_ = std::move(onInitialized);
  if (initialized_) return;
  if (!UseIAPs()) {
    // Reports failure without touching the store, so store_ stays null on desktop players.
    if (auto done = std::move(onInitialized_)) done(false);
    return;
  }
  // Stored before the store starts, because its answers are matched against them. The entries are
  // not owned here and must stay alive as long as purchases can arrive.
  products_ = std::move(products);
  bypassAdsProductId_ = std::move(bypassAdsProductId);
  std::vector<eng::StoreProductDefinition> definitions;
  for (const IAP* p : products_) definitions.push_back({p->ProductId(), p->GetProductType(), p->PriceTier()});
  // The ad-bypass product need not have a catalogue entry, so it is registered separately. An
  // empty id turns the feature off.
  if (!bypassAdsProductId_.empty())
    definitions.push_back({bypassAdsProductId_, eng::StoreProductType::NonConsumable, 1});
  store_ = &eng::StoreService::Of(engine_);
  store_->Initialize(definitions, *this);
}

void Purchaser::OnInitialized() {
  OnMain([this] {
    eng::Log::Info("OnInitialized: PASS");
    initialized_ = store_ != nullptr;
    if (auto done = std::move(onInitialized_)) done(initialized_);
    // Queued as a job of its own, so it runs after the init callback and, at one job per frame, in
    // a later frame.
    OnMain([this] { CheckPurchasedProducts(); });
  });
}

void Purchaser::OnInitializeFailed(eng::StoreInitFailure reason) {
  OnMain([this, reason] {
    eng::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                   eng::StoreInitFailureName(reason));
    if (auto done = std::move(onInitialized_)) done(false);
  });
}

void Purchaser::CheckPurchasedProducts() {
  if (!store_) return;
  // A receipt on any product marks the player as a buyer; finding none leaves the saved flag as it
  // was.
  for (const eng::StoreProduct& p : store_->Products())
    if (p.hasReceipt) SetHasBoughtInShop(true);
  if (!BypassAdsEnabled()) return;
  const eng::StoreProduct* bypass = store_->Find(bypassAdsProductId_);
  const bool owned = bypass && bypass->hasReceipt;
  // Unlike the buyer flag, this one follows the store both ways: with no receipt, a saved 1 goes
  // back to 0.
  SetBypassAds(owned);
  eng::Log::Info(std::string("CheckBypassAds: ") + (owned ? "True" : "False"));
}

bool Purchaser::CanBuyProduct(const std::string& productId) {
  if (!UseIAPs()) return false;
  if (!initialized_) {
    eng::Log::Info("CanBuyProduct FAIL. Not initialized.");
    return false;
  }
  // initialized_ becomes true only when store_ is set, so store_ needs no null check past this
  // point.
  const eng::StoreProduct* p = store_->Find(productId);
  return p && p->availableToPurchase;
}

std::string Purchaser::ProductPrice(const std::string& productId) {
  if (!CanBuyProduct(productId)) return "";
  // CanBuyProduct has just found this product, so the result is dereferenced directly.
  const eng::StoreProduct& p = *store_->Find(productId);
  for (const auto& [code, symbol] : CURRENCY_EXCEPTIONS) {
    if (p.isoCurrencyCode != code) continue;
    char amount[32];
    // This format drops trailing zeros: a KRW price of 1200.0 gives the symbol, a space and 1200.
    std::snprintf(amount, sizeof amount, "%.15g", p.localizedPrice);
    return std::string(symbol) + " " + amount;
  }
  return p.localizedPriceString;
}

void Purchaser::BuyProduct(const std::string& productId, Callback onSuccess, Callback onFailure,
                           Callback onCancel) {
  // Stored first, so that each early exit below can report through Finish. A new call replaces
  // callbacks still pending.
  onSuccess_ = std::move(onSuccess);
  onFailure_ = std::move(onFailure);
  onCancel_ = std::move(onCancel);
  if (!UseIAPs()) return Finish(&Purchaser::onFailure_);
  ShowProcessing();
  if (!initialized_) {
    eng::Log::Info("BuyProduct FAIL. Not initialized.");
    ShowStoreError();
    return Finish(&Purchaser::onFailure_);
  }
  const eng::StoreProduct* product = store_->Find(productId);
  if (product && product->availableToPurchase) {
    eng::Log::Info("Purchasing product asychronously: '" + productId + "'");
    try {
      // On true the wait view stays up and the callbacks stay pending until the store answers.
      // False falls through to the error below, like a product that is unknown or unavailable.
      if (store_->InitiatePurchase(productId)) return;
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
      ShowStoreError();
      return Finish(&Purchaser::onFailure_);
    }
  }
  ShowStoreError();
  eng::Log::Info(
      "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  Finish(&Purchaser::onFailure_);
}

void Purchaser::ProcessPurchase(const eng::StorePurchase& purchase) {
  // The store counts the transaction as finished at once; the grant follows on the main thread.
  OnMain([this, purchase] { Grant(purchase); });
}

void Purchaser::Grant(const eng::StorePurchase& purchase) {
  const bool valid = store_ && store_->Validate(purchase);
  HideProcessing();
  // Entries are matched by product id, and if several share it, each one grants its content.
  std::vector<IAP*> owners;
  for (IAP* p : products_)
    if (p->ProductId() == purchase.productId) owners.push_back(p);
  const bool bypass = BypassAdsEnabled() && purchase.productId == bypassAdsProductId_;
  if (!valid || (owners.empty() && !bypass)) {
    // A receipt the store did not issue, or a product the catalogue cannot grant: nothing is given.
    eng::Log::Warning("ProcessPurchase: FAIL. Product: '" + purchase.productId + "'");
    return Finish(&Purchaser::onFailure_);
  }
  // The entries grant before the event is raised and the success callback runs, so both find the
  // content in place.
  for (IAP* p : owners) p->ProcessPurchase(purchase);
  OnProcessPurchase.Raise(purchase.productId);
  if (bypass) SetBypassAds(true);
  eng::Log::Info("ProcessPurchase: PASS. Product: '" + purchase.productId + "'");
  Finish(&Purchaser::onSuccess_);
}

void Purchaser::OnPurchaseFailed(const std::string& productId, eng::StorePurchaseFailure reason) {
  OnMain([this, productId, reason] {
    eng::Log::Info("OnPurchaseFailed: FAIL. Product: '" + productId +
                   "', PurchaseFailureReason: " + eng::StorePurchaseFailureName(reason));
    // Cancelling is not treated as an error: the view is hidden and onCancel_ runs, while other
    // reasons show the store error and run onFailure_.
    if (reason == eng::StorePurchaseFailure::UserCancelled) {
      HideProcessing();
      return Finish(&Purchaser::onCancel_);
    }
    ShowStoreError();
    Finish(&Purchaser::onFailure_);
  });
}

// Restoring takes no callbacks, so its outcome shows only in the processing view and the log.
void Purchaser::RestorePurchases() {
  if (!UseIAPs()) return;
  ShowProcessing();
  if (!initialized_) {
    eng::Log::Error("RestorePurchases FAIL. Not initialized.");
    return ShowStoreError();
  }
  if (!store_->SupportsRestore()) {
    eng::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " +
                   store_->PlatformName());
    return ShowStoreError();
  }
  eng::Log::Info("RestorePurchases started ...");
  // This callback only closes the wait view and logs the result; it grants nothing itself.
  store_->RestoreTransactions([this](bool result) {
    OnMain([this, result] {
      HideProcessing();
      eng::Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                     ". If no further messages, no purchases available to restore.");
    });
  });
}

// The chosen callback is moved out and all three members are cleared before it runs. Clearing them
// afterwards would wipe the callbacks of a purchase started from inside it. An empty callback is
// skipped.
void Purchaser::Finish(Callback Purchaser::*which) {
  Callback run = std::move(this->*which);
  onSuccess_ = onFailure_ = onCancel_ = nullptr;
  if (run) run();
}

bool Purchaser::BypassAds() const {
  // A missing entry reads as 0, so ads are not bypassed until the flag has been written.
  return engine_.GetPrefs().GetInt(BypassAdsKey, 0) == 1;
}

void Purchaser::SetBypassAds(bool value) {
  engine_.GetPrefs().SetInt(BypassAdsKey, value ? 1 : 0);
  // Flushed at once rather than left for a later write, as the flag records something the player
  // bought.
  engine_.GetPrefs().Flush();
}

bool Purchaser::HasBoughtInShop() const {
  return engine_.GetPrefs().GetInt(HasBoughtInShopKey, 0) == 1;
}

void Purchaser::SetHasBoughtInShop(bool value) {
  engine_.GetPrefs().SetInt(HasBoughtInShopKey, value ? 1 : 0);
  engine_.GetPrefs().Flush();
}

void Purchaser::ShowProcessing() {
  // The state changes before the hook runs, so a hook that reads ProcessingState sees the new
  // value. The state is tracked even when no hook is connected.
  processing_ = Processing::Waiting;
  if (GuiShowProcessing) GuiShowProcessing();
}

void Purchaser::HideProcessing() {
  processing_ = Processing::Hidden;
  if (GuiHideProcessing) GuiHideProcessing();
}

void Purchaser::ShowStoreError() {
  // Error stays in force until the next ShowProcessing or HideProcessing.
  processing_ = Processing::Error;
  if (GuiShowStoreError) GuiShowStoreError();
}

}  // namespace quarn
