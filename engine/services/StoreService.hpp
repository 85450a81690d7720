#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

// The store's product types, in the purchasing package's numbering.
enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// What the game registers: the identifier, the type and the price tier the store prices it by.
struct StoreProductDefinition {
  std::string id;
  StoreProductType type = StoreProductType::Consumable;
  int priceTier = 1;
};

// What the store knows of a registered product.
struct StoreProduct {
  std::string id;
  StoreProductType type = StoreProductType::Consumable;
  bool availableToPurchase = false;
  std::string localizedPriceString;  // the store's price text, in the player's currency
  std::string isoCurrencyCode;       // "EUR", "JPY", ...
  double localizedPrice = 0;
  bool hasReceipt = false;
};

// One finished transaction handed to the listener for granting.
struct StorePurchase {
  std::string productId;
  std::string transactionId;
  std::string receipt;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class StorePurchaseFailure {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
const char* StoreInitFailureName(StoreInitFailure reason);
const char* StorePurchaseFailureName(StorePurchaseFailure reason);

// Receives the store's answers. They may arrive on any thread.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
  virtual void ProcessPurchase(const StorePurchase& purchase) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, StorePurchaseFailure reason) = 0;
};

// A platform store: product catalogue, purchases, restores and receipt validation.
class StoreService {
 public:
  virtual ~StoreService() = default;

  // Registers the catalogue and starts the store; the listener must outlive the service.
  virtual void Initialize(const std::vector<StoreProductDefinition>& products, StoreListener& listener) = 0;
  // Null for a product the store does not know (or before it has answered).
  virtual const StoreProduct* Find(const std::string& productId) const = 0;
  virtual std::vector<StoreProduct> Products() const = 0;
  // Starts a purchase; the answer comes through the listener. False when it could not start.
  virtual bool InitiatePurchase(const std::string& productId) = 0;
  // Whether this store can restore earlier purchases; restored ones arrive through ProcessPurchase and
  // done(success) follows.
  virtual bool SupportsRestore() const = 0;
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
  // Whether a purchase's receipt is one this store issued for that product.
  virtual bool Validate(const StorePurchase& purchase) const = 0;
  virtual std::string PlatformName() const = 0;

  // The engine's store: the one installed at start-up, else the local sandbox store.
  static StoreService& Of(Engine& engine);
  static void Install(Engine& engine, std::unique_ptr<StoreService> store);
};

}  // namespace eng
