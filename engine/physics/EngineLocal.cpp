/*
 * Maps a pair of engine and type to an untyped pointer, found by linear search. The table does not
 * own the objects: EngineLocal adds an entry when it creates an instance, and the instance's
 * holder removes it on destruction.
 */
#include "engine/physics/EngineLocal.hpp"

#include <algorithm>
#include <vector>

namespace eng::detail {
namespace {
struct Entry {
  const Engine* engine;
  std::type_index type;
  void* object;
};

// The one table of per-engine instances; entries leave with their engine.
std::vector<Entry>& Table() {
  static std::vector<Entry> table;
  return table;
}
}  // namespace

void* FindEngineLocal(const Engine& engine, std::type_index type) {
  for (const Entry& e : Table())
    if (e.engine == &engine && e.type == type) return e.object;
  return nullptr;
}

// Does not look for an existing entry; EngineLocal::Of searches first, which keeps pairs unique.
void AddEngineLocal(const Engine& engine, std::type_index type, void* object) {
  Table().push_back({&engine, type, object});
}

void RemoveEngineLocal(const Engine& engine, std::type_index type) {
  std::erase_if(Table(), [&](const Entry& e) { return e.engine == &engine && e.type == type; });
}

}  // namespace eng::detail
