#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/services/StoreSandbox.hpp"
#include "fuzz/FuzzInput.hpp"

// Reads arbitrary text as the store's receipts ledger: what is kept is bounded and well formed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::vector<eng::StoreSandbox::Transaction> ledger;
  uint64_t next = 0;
  if (!eng::StoreSandbox::ParseLedger(std::string_view(reinterpret_cast<const char*>(data), size), ledger,
                                      next))
    return 0;
  if (ledger.size() > eng::StoreSandbox::MaxTransactions || next <= ledger.size()) std::abort();
  for (const auto& t : ledger)
    if (t.id.empty() || t.id.size() > 128 || t.product.empty() || t.product.size() > 128) std::abort();
  return 0;
}
