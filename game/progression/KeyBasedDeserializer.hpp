#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/platform/DateTime.hpp"
#include "game/progression/Deserializer.hpp"
#include "game/progression/IKeyBasedSerializable.hpp"

namespace quarn {

// Indexes the record at the reader's position by name hash, then reads fields by name with defaults for
// missing ones. Hostile input is contained: sizes are clamped to the buffer, a field whose size is too
// small or runs past its record ends the index, the first of two fields with the same hash wins, counts
// are capped by what the remaining bytes can hold, and nesting deeper than MaxNesting reads as null.
class KeyBasedDeserializer {
 public:
  static constexpr int MaxNesting = 32;

  explicit KeyBasedDeserializer(Deserializer& deserializer);
  Deserializer& GetDeserializer() { return deserializer_; }

  int64_t FieldPosition(std::string_view name) const;  // of the field's size field, or -1
  int64_t FinalOffset() const { return finalOffset_; }

  uint8_t ReadByte(std::string_view name, uint8_t fallback);
  bool ReadBool(std::string_view name, bool fallback);
  int32_t ReadInt(std::string_view name, int32_t fallback);
  int64_t ReadLong(std::string_view name, int64_t fallback);
  float ReadFloat(std::string_view name, float fallback);
  double ReadDouble(std::string_view name, double fallback);
  eng::Vec2 ReadVector2(std::string_view name, eng::Vec2 fallback);
  eng::DateTime ReadDateTime(std::string_view name, eng::DateTime fallback);
  std::optional<std::string> ReadString(std::string_view name, std::optional<std::string> fallback);
  std::vector<bool> ReadBoolList(std::string_view name);
  std::vector<int32_t> ReadIntArray(std::string_view name, int minSize);
  std::vector<std::optional<std::string>> ReadStringArray(std::string_view name, int minSize);

  template <class T>
  std::optional<T> ReadOther(std::string_view name, std::optional<T> fallback = std::nullopt) {
    // A nested record's field size doubles as its record size.
    int64_t position = FieldPosition(name);
    if (position < 0) return fallback;
    deserializer_.SetOffset(position);
    return DeserializeOther<T>();
  }

  // Nullopt when the field is absent; null elements are nullopt.
  template <class T>
  std::optional<std::vector<std::optional<T>>> ReadList(std::string_view name) {
    if (!MoveToValue(name)) return std::nullopt;
    int64_t count = ReadCount(32);
    std::vector<std::optional<T>> list;
    list.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) list.push_back(DeserializeOther<T>());
    return list;
  }
  template <class T>
  std::optional<std::vector<std::optional<T>>> ReadArray(std::string_view name) {
    return ReadList<T>(name);
  }

  // The record group at the reader's position: null when it holds no fields, `fallback` when the buffer
  // has no group left.
  template <class T>
  std::optional<T> DeserializeOther(std::optional<T> fallback = std::nullopt) {
    static_assert(std::is_base_of_v<IKeyBasedSerializable, T>, "T must be a keyed record type");
    if (deserializer_.RemainingBits() < 32) return fallback;
    if (deserializer_.PeekInt() == 32) {
      deserializer_.ReadInt();
      return std::nullopt;
    }
    if (!EnterNested()) return std::nullopt;
    T record{};
    KeyBasedDeserializer inner(deserializer_);
    record.Deserialize(inner);
    deserializer_.SetOffset(inner.FinalOffset());
    --deserializer_.NestingDepth();
    return record;
  }

 private:
  void Index();
  bool MoveToValue(std::string_view name);  // to the field's value, its size skipped
  bool MoveToSized(std::string_view name, int valueBits);
  int64_t ReadCount(int64_t minElementBits);
  bool EnterNested();

  Deserializer& deserializer_;
  std::unordered_map<uint32_t, int64_t> positions_;
  int64_t finalOffset_ = 0;
};

}  // namespace quarn
