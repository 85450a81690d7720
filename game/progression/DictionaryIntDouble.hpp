#pragma once
#include <map>

#include "game/progression/KeyBasedDeserializer.hpp"
#include "game/progression/KeyBasedSerializer.hpp"

namespace quarn {

// A map int -> double written as two arrays, "keys" and "values", in key order.
class DictionaryIntDouble : public IKeyBasedSerializable {
 public:
  struct Key : IKeyBasedSerializable {
    int key = 0;
    void Serialize(KeyBasedSerializer& w) const override { w.AddInt("key", key); }
    void Deserialize(KeyBasedDeserializer& r) override { key = r.ReadInt("key", 0); }
  };
  struct Value : IKeyBasedSerializable {
    double value = 0;
    void Serialize(KeyBasedSerializer& w) const override { w.AddDouble("value", value); }
    void Deserialize(KeyBasedDeserializer& r) override { value = r.ReadDouble("value", 0); }
  };

  std::map<int, double> dictionary;

  double& operator[](int key) { return dictionary[key]; }
  void Add(int key, double value) { dictionary.emplace(key, value); }
  bool ContainsKey(int key) const { return dictionary.count(key) != 0; }
  size_t Count() const { return dictionary.size(); }

  void Serialize(KeyBasedSerializer& writer) const override;
  // Builds the map from the first min(keys, values) pairs; pairs with a null element are skipped.
  void Deserialize(KeyBasedDeserializer& reader) override;
};

}  // namespace quarn
