#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace quarn {

// A premium-currency or save-me coin pack as content describes it.
struct PackRecord {
  int Size = 0;
  int PriceTier = 1;
  int Discount = 0;  // percent shown
};
using HardCurrencyPack = PackRecord;
using SaveMePackOLD = PackRecord;

// A pack list read once per engine from content ({"List": [{"Size", "PriceTier", "Discount"}, ...]}) and
// ordered by Size; a malformed file is logged and gives an empty list.
class PackRecords {
 public:
  static constexpr size_t MaxPacks = 64;
  static const std::vector<PackRecord>& List(eng::Engine& engine, const std::string& file);
  static std::optional<PackRecord> BySize(eng::Engine& engine, const std::string& file, int size);
};

// "HardCurrencyPacks": the premium-currency packs.
struct HardCurrencyPacks {
  static constexpr const char* File = "store/HardCurrencyPacks.json";
  static const std::vector<HardCurrencyPack>& List(eng::Engine& e) { return PackRecords::List(e, File); }
  static std::optional<HardCurrencyPack> BySize(eng::Engine& e, int size) {
    return PackRecords::BySize(e, File, size);
  }
};

// "SaveMePacksOLD": the save-me coin packs.
struct SaveMePacksOLD {
  static constexpr const char* File = "store/SaveMePacksOLD.json";
  static const std::vector<SaveMePackOLD>& List(eng::Engine& e) { return PackRecords::List(e, File); }
  static std::optional<SaveMePackOLD> BySize(eng::Engine& e, int size) {
    return PackRecords::BySize(e, File, size);
  }
};

}  // namespace quarn
