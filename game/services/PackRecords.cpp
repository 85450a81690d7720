/*
 * Reads pack lists from content assets and caches them per engine by file name. List looks in the
 * cache first and parses the asset only when the name is new; BySize searches what List returns.
 * Parsing is all or nothing: one bad record empties the whole list.
 */
#include "game/services/PackRecords.hpp"

#include <algorithm>
#include <map>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"

namespace quarn {

namespace {
struct PackCache {
  explicit PackCache(eng::Engine&) {}
  std::map<std::string, std::vector<PackRecord>> lists;
};

bool Field(const eng::Json& j, const char* key, int lo, int hi, int& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  // Checked as 64 bits before narrowing, so 4294967297 is rejected instead of wrapping to 1.
  const int64_t v = it->get<int64_t>();
  if (v < lo || v > hi) return false;
  out = int(v);
  return true;
}

std::vector<PackRecord> Parse(const eng::Json* json) {
  std::vector<PackRecord> out;
  // Without an object to search this is a default iterator; the first two tests below return
  // before it is compared.
  const auto list = json && json->is_object() ? json->find("List") : eng::Json::const_iterator();
  if (!json || !json->is_object() || list == json->end() || !list->is_array() ||
      list->size() > PackRecords::MaxPacks)
    return {};
  for (const eng::Json& j : *list) {
    PackRecord r;
    if (!j.is_object() || !Field(j, "Size", 1, 1000000, r.Size) ||
        !Field(j, "PriceTier", 1, 1000, r.PriceTier) || !Field(j, "Discount", 0, 99, r.Discount))
      return {};
    out.push_back(r);
  }
  // Stable, so packs of equal Size keep their file order and BySize returns the one listed first.
  std::stable_sort(out.begin(), out.end(),
                   [](const PackRecord& a, const PackRecord& b) { return a.Size < b.Size; });
  return out;
}
}  // namespace

const std::vector<PackRecord>& PackRecords::List(eng::Engine& engine, const std::string& file) {
  PackCache& cache = eng::EngineLocal<PackCache>::Of(engine);
  auto it = cache.lists.find(file);
  if (it != cache.lists.end()) return it->second;
  std::vector<PackRecord> list = Parse(engine.Assets().Data(file));
  if (list.empty()) eng::Log::Error("Pack list missing or malformed: " + file);
  // An empty result is cached too, so a bad file is logged once per engine. Adding to a map does
  // not move its values, so references returned earlier stay valid.
  return cache.lists.emplace(file, std::move(list)).first->second;
}

std::optional<PackRecord> PackRecords::BySize(eng::Engine& engine, const std::string& file, int size) {
  for (const PackRecord& r : List(engine, file))
    if (r.Size == size) return r;
  return std::nullopt;
}

}  // namespace quarn
