#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/platform/DateTime.hpp"
#include "game/progression/IKeyBasedSerializable.hpp"
#include "game/progression/Serializer.hpp"

namespace quarn {

// Writes a record of named fields: each field is the hash of its name, its size in bits (counting the size
// field itself) and its value, so readers can find fields by name and skip the ones they do not know.
class KeyBasedSerializer {
 public:
  static constexpr int BITS_IN_BYTE = 8;
  static constexpr int BITS_IN_BOOL = 8;
  static constexpr int BITS_IN_INT = 32;
  static constexpr int BITS_IN_FLOAT = 32;
  static constexpr int BITS_IN_LONG = 64;
  static constexpr int BITS_IN_DOUBLE = 64;

  explicit KeyBasedSerializer(Serializer& serializer) : serializer_(serializer) {}
  Serializer& GetSerializer() { return serializer_; }

  // The name hash over the UTF-16 code units of the name (two interleaved times-33 accumulators).
  static uint32_t NameHash(std::string_view name);

  void BeginRecord();
  void Finish();
  int StartGroup();
  void EndGroup(int position);

  void AddByte(std::string_view name, uint8_t value);
  void AddBool(std::string_view name, bool value);
  void AddInt(std::string_view name, int32_t value);
  void AddFloat(std::string_view name, float value);
  void AddLong(std::string_view name, int64_t value);
  void AddDouble(std::string_view name, double value);
  void AddVector2(std::string_view name, eng::Vec2 value);
  void AddDateTime(std::string_view name, eng::DateTime value) { AddLong(name, value.Ticks()); }
  void AddString(std::string_view name, std::string_view utf8);
  void AddNullString(std::string_view name);
  void AddBoolList(std::string_view name, const std::vector<bool>& list);
  void AddIntArray(std::string_view name, std::span<const int32_t> array);
  void AddStringArray(std::string_view name, std::span<const std::optional<std::string>> array);
  // A null record writes a group with no fields, which reads back as null.
  void AddOther(std::string_view name, const IKeyBasedSerializable* record);

  // Elements may be records, pointers, unique_ptrs or optionals of records (null ones read back as null).
  template <class Range>
  void AddArray(std::string_view name, const Range& records) {
    BeginField(name);
    int group = StartGroup();
    serializer_.AddInt(static_cast<int32_t>(std::size(records)));
    for (const auto& element : records) WriteElement(AsRecord(element));
    EndGroup(group);
  }
  template <class Range>
  void AddList(std::string_view name, const Range& records) {
    AddArray(name, records);
  }

 private:
  template <class E>
  static const IKeyBasedSerializable* AsRecord(const E& e) {
    if constexpr (std::is_pointer_v<E>)
      return e;
    else if constexpr (std::is_base_of_v<IKeyBasedSerializable, E>)
      return &e;
    else
      return e ? &*e : nullptr;  // optional or unique_ptr
  }
  void BeginField(std::string_view name) { serializer_.AddInt(static_cast<int32_t>(NameHash(name))); }
  void WriteElement(const IKeyBasedSerializable* record);

  Serializer& serializer_;
  int start_ = 0;
};

}  // namespace quarn
