#pragma once
#include <map>
#include <optional>
#include <string>

#include "game/progression/KeyBasedDeserializer.hpp"
#include "game/progression/KeyBasedSerializer.hpp"

namespace quarn {

// A map text -> bool written as two arrays, "keys" and "values", in key order.
class DictionaryStringBool : public IKeyBasedSerializable {
 public:
  struct Key : IKeyBasedSerializable {
    std::optional<std::string> key;
    void Serialize(KeyBasedSerializer& w) const override {
      if (key)
        w.AddString("key", *key);
      else
        w.AddNullString("key");
    }
    void Deserialize(KeyBasedDeserializer& r) override { key = r.ReadString("key", std::nullopt); }
  };
  struct Value : IKeyBasedSerializable {
    bool value = false;
    void Serialize(KeyBasedSerializer& w) const override { w.AddBool("value", value); }
    void Deserialize(KeyBasedDeserializer& r) override { value = r.ReadBool("value", false); }
  };

  std::map<std::string, bool, std::less<>> dictionary;

  bool& operator[](const std::string& key) { return dictionary[key]; }
  void Add(const std::string& key, bool value) { dictionary.emplace(key, value); }
  bool ContainsKey(std::string_view key) const { return dictionary.find(key) != dictionary.end(); }
  size_t Count() const { return dictionary.size(); }

  void Serialize(KeyBasedSerializer& writer) const override;
  // Builds the map from the first min(keys, values) pairs; pairs with a null element or key are skipped.
  void Deserialize(KeyBasedDeserializer& reader) override;
};

}  // namespace quarn
