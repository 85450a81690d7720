#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/StoreService.hpp"

namespace eng {

// The local store of desktop builds and tests. Prices come from the content file "store/fakestore.json"
// (a price per price tier); a purchase completes after a processing wait measured in the engine's real
// time; every transaction is kept in a receipts ledger, "store-receipts.json" in the save folder (memory
// only without one), which validation and restores read. A debug switch makes purchases fail or be
// cancelled instead.
class StoreSandbox : public StoreService {
 public:
  enum class Outcome { Succeed, Fail, Cancel };
  static constexpr const char* PriceFile = "store/fakestore.json";
  static constexpr const char* ReceiptsFile = "store-receipts.json";
  static constexpr size_t MaxPriceFileBytes = 64 * 1024;
  static constexpr size_t MaxReceiptsBytes = 1u << 20;
  static constexpr size_t MaxTransactions = 4096;
  static constexpr double DefaultProcessingSeconds = 1.5;

  explicit StoreSandbox(Engine& engine);
  ~StoreSandbox() override;

  void Initialize(const std::vector<StoreProductDefinition>& products, StoreListener& listener) override;
  const StoreProduct* Find(const std::string& productId) const override;
  std::vector<StoreProduct> Products() const override;
  bool InitiatePurchase(const std::string& productId) override;
  bool SupportsRestore() const override { return true; }
  void RestoreTransactions(std::function<void(bool)> done) override;
  bool Validate(const StorePurchase& purchase) const override;
  std::string PlatformName() const override { return "Sandbox"; }

  struct Transaction {
    std::string id;
    std::string product;
  };
  // The receipts file's text checked member by member (bad entries are skipped, at most
  // MaxTransactions kept); false when it is no ledger at all.
  static bool ParseLedger(std::string_view text, std::vector<Transaction>& out, uint64_t& next);

  void SetForcedOutcome(Outcome outcome) { outcome_ = outcome; }
  Outcome ForcedOutcome() const { return outcome_; }
  double ProcessingSeconds() const { return processingSeconds_; }
  bool PurchasePending() const { return !pending_.empty(); }

 private:
  struct Pending {
    std::string product;
    double dueAt = 0;
  };

  void Poll();
  void Answer(const std::string& productId);
  bool LoadPrices(std::map<int, double>& prices);
  void LoadLedger();
  void SaveLedger();
  std::string PriceText(double price) const;
  static std::string Receipt(const Transaction& t);
  void DropOldestConsumable();
  const Transaction* Owned(const std::string& productId) const;

  Engine& engine_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  StoreListener* listener_ = nullptr;
  bool initializePending_ = false;
  bool initialized_ = false;
  std::vector<StoreProductDefinition> definitions_;
  std::vector<StoreProduct> products_;
  std::deque<Pending> pending_;
  std::vector<Transaction> ledger_;
  std::filesystem::path ledgerPath_;
  std::string currency_ = "EUR";
  std::string symbol_ = "\xE2\x82\xAC";
  double processingSeconds_ = DefaultProcessingSeconds;
  Outcome outcome_ = Outcome::Succeed;
  uint64_t nextTransaction_ = 1;
};

}  // namespace eng
