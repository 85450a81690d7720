/*
 * Stores the map as two parallel arrays and rebuilds it by pairing elements at the same index.
 */
#include "game/progression/DictionaryIntDouble.hpp"

#include <vector>

namespace quarn {

void DictionaryIntDouble::Serialize(KeyBasedSerializer& writer) const {
  std::vector<Key> keys;
  std::vector<Value> values;
  for (const auto& [k, v] : dictionary) {
    keys.emplace_back().key = k;
    values.emplace_back().value = v;
  }
  writer.AddArray("keys", keys);
  writer.AddArray("values", values);
}

void DictionaryIntDouble::Deserialize(KeyBasedDeserializer& reader) {
  auto keys = reader.ReadArray<Key>("keys");
  auto values = reader.ReadArray<Value>("values");
  // Clearing comes before the null check, so a missing array leaves an empty map.
  dictionary.clear();
  if (!keys || !values) return;
  // When a key occurs twice, the later value wins.
  for (size_t i = 0; i < keys->size() && i < values->size(); ++i)
    if ((*keys)[i] && (*values)[i]) dictionary[(*keys)[i]->key] = (*values)[i]->value;
}

}  // namespace quarn
