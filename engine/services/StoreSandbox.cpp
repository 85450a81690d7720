/*
 * Initialize and InitiatePurchase mostly leave work behind, and Poll, run by an engine system,
 * later turns it into listener calls. The first such step loads the prices, builds the catalogue
 * and sets initialized_, which purchases and restores require. A due purchase goes through Answer,
 * which puts a new transaction in the ledger before the listener hears of it. The ledger is read
 * once at construction and rewritten after each new transaction; ownership, validation and
 * restores look only at the copy in memory.
 */
#include "engine/services/StoreSandbox.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/DurableFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/TypeInfo.hpp"

namespace eng {

namespace {

// The size is checked before reading, so an oversized file is never loaded; a missing file sets ec
// and fails the same way.
bool ReadCapped(const std::filesystem::path& path, size_t cap, std::string& out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > cap) return false;
  std::ifstream in(path, std::ios::binary);
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A stream that could not be opened has its fail bit set but not its end bit, so it counts as a
  // failure here.
  return bool(in) || in.eof();
}

// Accepts 1 to 128 letters, digits, dots, underscores or hyphens. Ledger entries must pass it when
// loaded, so Poll offers no product for sale whose id would be dropped on the next start.
bool ValidId(const std::string& s) {
  if (s.empty() || s.size() > 128) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace

StoreSandbox::StoreSandbox(Engine& engine) : engine_(engine) {
  if (!engine.Config().saveDir.empty())
    ledgerPath_ = std::filesystem::path(engine.Config().saveDir) / ReceiptsFile;
  // Needs ledgerPath_ set. No catalogue exists yet, so entries are kept whether or not their
  // product is registered later.
  LoadLedger();
  // The engine may outlive a replaced store, and the store dies with the engine's system table, so
  // the poller checks a flag instead of unregistering itself.
  engine.AddSystem(Phase::Input, 100, [alive = alive_, this] {
    // The lambda holds its own share of the flag, which stays readable after the store is gone;
    // the store itself may be touched only once the flag has been checked.
    if (*alive) Poll();
  });
}

StoreSandbox::~StoreSandbox() {
  *alive_ = false;
}

// The listener is not called from here: the answer comes from the next Poll. Calling this again
// makes that Poll rebuild the catalogue.
void StoreSandbox::Initialize(const std::vector<StoreProductDefinition>& products, StoreListener& listener) {
  listener_ = &listener;
  definitions_ = products;
  initializePending_ = true;
}

// One bad entry rejects the whole file, though prices may then be partly filled. The members are
// assigned after the checks that could reject them, so a failed load keeps the previous currency,
// symbol and wait. A tier listed twice takes its later price.
bool StoreSandbox::LoadPrices(std::map<int, double>& prices) {
  const std::optional<std::string> text = engine_.Assets().Text(PriceFile);
  if (!text || text->size() > MaxPriceFileBytes) return false;
  // With exceptions turned off, malformed text yields a discarded value, which the is_object test
  // rejects.
  const Json json = Json::parse(*text, nullptr, false);
  if (!json.is_object()) return false;
  const auto currency = json.find("currency");
  const auto symbol = json.find("symbol");
  const auto tiers = json.find("tiers");
  if (currency == json.end() || !currency->is_string() || symbol == json.end() || !symbol->is_string() ||
      tiers == json.end() || !tiers->is_array())
    return false;
  const std::string code = currency->get<std::string>();
  // The symbol's limit counts bytes, not characters: the euro sign alone takes 3 of the 8 in
  // UTF-8.
  if (code.size() != 3 || symbol->get<std::string>().size() > 8) return false;
  for (char c : code)
    if (c < 'A' || c > 'Z') return false;
  for (const Json& t : *tiers) {
    if (!t.is_object() || !t.contains("tier") || !t["tier"].is_number_integer() || !t.contains("price") ||
        !t["price"].is_number())
      return false;
    const int tier = t["tier"].get<int>();
    const double price = t["price"].get<double>();
    if (tier < 1 || tier > 1000 || !std::isfinite(price) || price < 0 || price > 100000) return false;
    prices[tier] = price;
  }
  // The wait is optional and keeps its current value when absent. At 0 a purchase is already due
  // at the next Poll.
  if (auto wait = json.find("processingSeconds"); wait != json.end()) {
    if (!wait->is_number() || !(wait->get<double>() >= 0 && wait->get<double>() <= 30)) return false;
    processingSeconds_ = wait->get<double>();
  }
  currency_ = code;
  symbol_ = symbol->get<std::string>();
  return true;
}

// The symbol goes in front and two decimals are used for every currency, so 5 becomes "5.00" after
// the symbol. LoadPrices caps prices at 100000, which fits the buffer easily.
std::string StoreSandbox::PriceText(double price) const {
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.2f", price);
  return symbol_ + amount;
}

void StoreSandbox::Poll() {
  if (initializePending_) {
    // Cleared before any listener call, so an Initialize made from inside a callback is picked up
    // by the next Poll instead of being lost.
    initializePending_ = false;
    std::map<int, double> prices;
    if (!LoadPrices(prices)) {
      Log::Error(std::string("Sandbox store prices unreadable: ") + PriceFile);
      listener_->OnInitializeFailed(StoreInitFailure::NoProductsAvailable);
      return;
    }
    products_.clear();
    for (const StoreProductDefinition& d : definitions_) {
      StoreProduct p;
      p.id = d.id;
      p.type = d.type;
      const auto price = prices.find(d.priceTier);
      // A product whose tier has no price, or whose id is malformed, stays in the catalogue but
      // cannot be bought.
      p.availableToPurchase = price != prices.end() && ValidId(d.id);
      if (p.availableToPurchase) {
        p.localizedPrice = price->second;
        p.localizedPriceString = PriceText(price->second);
        p.isoCurrencyCode = currency_;
      }
      // The ledger covers earlier runs too, so a past purchase shows up here at once.
      p.hasReceipt = Owned(d.id) != nullptr;
      products_.push_back(std::move(p));
    }
    // Set before OnInitialized, so a purchase or restore started inside that callback is accepted.
    initialized_ = true;
    if (products_.empty()) {
      listener_->OnInitializeFailed(StoreInitFailure::NoProductsAvailable);
      return;
    }
    listener_->OnInitialized();
  }
  while (!pending_.empty() && engine_.RealTime() >= pending_.front().dueAt) {
    // Copied because pop_front destroys the entry. Popping before Answer leaves the queue empty,
    // so the listener can start another purchase from its callback.
    const std::string product = pending_.front().product;
    pending_.pop_front();
    Answer(product);
  }
}

// The forced outcome is read when the purchase falls due, so a switch changed during the wait
// still applies. Failed and cancelled purchases leave the ledger untouched.
void StoreSandbox::Answer(const std::string& productId) {
  if (outcome_ == Outcome::Cancel) {
    listener_->OnPurchaseFailed(productId, StorePurchaseFailure::UserCancelled);
    return;
  }
  if (outcome_ == Outcome::Fail) {
    listener_->OnPurchaseFailed(productId, StorePurchaseFailure::PaymentDeclined);
    return;
  }
  const StoreProduct* product = Find(productId);
  // A non-consumable is bought once: buying it again hands back the first transaction.
  const Transaction* owned =
      product && product->type != StoreProductType::Consumable ? Owned(productId) : nullptr;
  // With nextTransaction_ at 7 a new purchase becomes "sandbox-7" and the counter moves to 8. An
  // owned product reuses its old id and uses up no number.
  Transaction t = owned ? *owned : Transaction{"sandbox-" + std::to_string(nextTransaction_++), productId};
  if (!owned) {
    if (ledger_.size() >= MaxTransactions) DropOldestConsumable();
    ledger_.push_back(t);
    // Saved before ProcessPurchase, so the record is not held back by the granting. A failed write
    // is logged and the purchase still goes through from memory.
    SaveLedger();
  }
  for (StoreProduct& p : products_)
    if (p.id == productId) p.hasReceipt = true;
  listener_->ProcessPurchase({productId, t.id, Receipt(t)});
}

// The pointer leads into products_ and goes stale when Poll rebuilds the catalogue.
const StoreProduct* StoreSandbox::Find(const std::string& productId) const {
  for (const StoreProduct& p : products_)
    if (p.id == productId) return &p;
  return nullptr;
}

std::vector<StoreProduct> StoreSandbox::Products() const {
  return products_;
}

// False means the listener hears nothing. While another purchase waits, the result is true because
// the refusal has already been delivered through the listener, inside this call.
bool StoreSandbox::InitiatePurchase(const std::string& productId) {
  const StoreProduct* product = Find(productId);
  if (!initialized_ || !listener_ || !product || !product->availableToPurchase) return false;
  if (!pending_.empty()) {
    listener_->OnPurchaseFailed(productId, StorePurchaseFailure::ExistingPurchasePending);
    return true;
  }
  // Started at real time 10.0 with the default wait of 1.5, the purchase falls due at 11.5.
  pending_.push_back({productId, engine_.RealTime() + processingSeconds_});
  return true;
}

// Runs entirely within the call. A listener may call Initialize or InitiatePurchase meanwhile,
// since neither changes products_ or ledger_ before the next Poll.
void StoreSandbox::RestoreTransactions(std::function<void(bool)> done) {
  if (!initialized_ || !listener_) {
    if (done) done(false);
    return;
  }
  // Consumables are used up when granted; only what is owned for good comes back.
  for (const StoreProduct& p : products_) {
    if (p.type == StoreProductType::Consumable) continue;
    if (const Transaction* t = Owned(p.id)) listener_->ProcessPurchase({p.id, t->id, Receipt(*t)});
  }
  if (done) done(true);
}

// The transaction id selects the entry, then the product and the receipt text must both match.
// Receipts are not stored but rebuilt from the entry, so changing Receipt's format invalidates
// those handed out earlier. A transaction dropped from the ledger no longer validates.
bool StoreSandbox::Validate(const StorePurchase& purchase) const {
  for (const Transaction& t : ledger_)
    if (t.id == purchase.transactionId)
      return t.product == purchase.productId && Receipt(t) == purchase.receipt;
  return false;
}

std::string StoreSandbox::Receipt(const Transaction& t) {
  Json receipt = {{"Store", "Sandbox"}, {"TransactionID", t.id}, {"Payload", t.product}};
  return receipt.dump();
}

// Answer appends, so the first match is the oldest. A product absent from the catalogue is treated
// like a consumable.
void StoreSandbox::DropOldestConsumable() {
  // Receipts of what is owned for good are what restores need; used-up packs make room first.
  for (auto it = ledger_.begin(); it != ledger_.end(); ++it) {
    const StoreProduct* p = Find(it->product);
    if (!p || p->type == StoreProductType::Consumable) {
      ledger_.erase(it);
      return;
    }
  }
}

// Finds the oldest entry whatever the product's type, so callers exclude consumables themselves.
// The pointer holds only until ledger_ changes.
const StoreSandbox::Transaction* StoreSandbox::Owned(const std::string& productId) const {
  for (const Transaction& t : ledger_)
    if (t.product == productId) return &t;
  return nullptr;
}

// False is returned before out or next is touched. Entries are appended, so out should start
// empty.
bool StoreSandbox::ParseLedger(std::string_view text, std::vector<Transaction>& out, uint64_t& next) {
  if (text.size() > MaxReceiptsBytes) return false;
  const Json json = Json::parse(text, nullptr, false);
  const auto list = json.is_object() ? json.find("transactions") : json.end();
  if (!json.is_object() || list == json.end() || !list->is_array()) return false;
  for (const Json& t : *list) {
    if (out.size() >= MaxTransactions) break;
    if (!t.is_object() || !t.contains("id") || !t["id"].is_string() || !t.contains("product") ||
        !t["product"].is_string())
      continue;
    Transaction tr{t["id"].get<std::string>(), t["product"].get<std::string>()};
    if (ValidId(tr.id) && ValidId(tr.product)) out.push_back(std::move(tr));
  }
  next = 1;
  if (auto n = json.find("next"); n != json.end() && n->is_number_unsigned()) next = n->get<uint64_t>();
  // Three entries without a usable "next" give 4, and so does a stored 2; a stored 10 stays.
  next = std::max<uint64_t>(next, out.size() + 1);
  return true;
}

void StoreSandbox::LoadLedger() {
  if (ledgerPath_.empty()) return;
  std::error_code ec;
  // No file is the normal first run: the ledger starts empty and nothing is logged.
  if (!std::filesystem::exists(ledgerPath_, ec)) return;
  std::string text;
  if (!ReadCapped(ledgerPath_, MaxReceiptsBytes, text) || !ParseLedger(text, ledger_, nextTransaction_)) {
    // Receipts are proof of purchases: keep the unreadable file for inspection rather than overwrite it.
    ledger_.clear();
    const std::filesystem::path aside = ledgerPath_.string() + ".unreadable";
    // Moving the file frees the usual name for the next SaveLedger. The error code overload keeps
    // a failed rename from throwing.
    std::filesystem::rename(ledgerPath_, aside, ec);
    Log::Error("Store receipts unreadable, kept aside as " + aside.filename().string());
  }
}

// Rewrites the whole ledger each time. The counter is stored as well, so numbering continues even
// after old entries were dropped.
void StoreSandbox::SaveLedger() {
  if (ledgerPath_.empty()) return;
  Json list = Json::array();
  for (const Transaction& t : ledger_) list.push_back({{"id", t.id}, {"product", t.product}});
  const Json json = {{"version", 1}, {"next", nextTransaction_}, {"transactions", list}};
  if (!DurableFile::Write(ledgerPath_, json.dump(1)))
    Log::Error("Store receipts could not be written to " + ledgerPath_.string());
}

const char* StoreInitFailureName(StoreInitFailure reason) {
  switch (reason) {
    case StoreInitFailure::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable:
      return "NoProductsAvailable";
    case StoreInitFailure::AppNotKnown:
      return "AppNotKnown";
  }
  // Reached only by a value outside the enum. Without a default label, compilers can warn when a
  // new enumerator has no case.
  return "Unknown";
}

const char* StorePurchaseFailureName(StorePurchaseFailure reason) {
  switch (reason) {
    case StorePurchaseFailure::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case StorePurchaseFailure::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case StorePurchaseFailure::ProductUnavailable:
      return "ProductUnavailable";
    case StorePurchaseFailure::SignatureInvalid:
      return "SignatureInvalid";
    case StorePurchaseFailure::UserCancelled:
      return "UserCancelled";
    case StorePurchaseFailure::PaymentDeclined:
      return "PaymentDeclined";
    case StorePurchaseFailure::DuplicateTransaction:
      return "DuplicateTransaction";
    case StorePurchaseFailure::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

}  // namespace eng
