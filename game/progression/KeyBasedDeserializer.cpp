/*
 * Turns a record of hashed, sized fields into lookups by name. The constructor walks the record
 * once, stores where each field's size sits, and leaves the reader at the record's end; a typed
 * read then jumps to its stored position, so fields can be read in a different order from the one
 * they were written in. The jumps move the one shared Deserializer, so a caller that goes on past
 * the record must first return to FinalOffset. Nested records index themselves over the same
 * reader.
 */
#include "game/progression/KeyBasedDeserializer.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "game/progression/KeyBasedSerializer.hpp"

namespace quarn {

KeyBasedDeserializer::KeyBasedDeserializer(Deserializer& deserializer) : deserializer_(deserializer) {
  Index();
}

void KeyBasedDeserializer::Index() {
  Deserializer& d = deserializer_;
  const int64_t start = d.Offset();
  // With under 32 bits left there is no size field to read, so the record counts as empty and ends
  // where it began.
  finalOffset_ = start;
  if (d.RemainingBits() < 32) return;
  const int64_t size = d.ReadInt();
  // A size below its own 32 bits is broken; step over the size field so the caller always moves on.
  const int64_t end = std::min(start + std::max<int64_t>(size, 32), d.SizeBits());
  // A field takes at least 64 bits, hash and size. A record at 0 with one int has size 128: the
  // hash is read at 32, position is 64, the field size is 64, and the next offset, 128, equals
  // end.
  while (d.Offset() + 64 <= end) {
    uint32_t hash = static_cast<uint32_t>(d.ReadInt());
    int64_t position = d.Offset();
    int64_t fieldSize = d.ReadInt();
    // A size of -32 would put the cursor back on the same hash and loop forever. Fields indexed
    // before the broken one stay readable.
    if (fieldSize < 32 || position + fieldSize > end) {
      eng::Log::Error("KeyBasedDeserializer found a broken field");
      break;
    }
    // The size field's position is stored, not the value's, because nested records reuse that size
    // as their own.
    positions_.try_emplace(hash, position);
    d.SetOffset(position + fieldSize);
  }
  finalOffset_ = end;
  d.SetOffset(end);
}

int64_t KeyBasedDeserializer::FieldPosition(std::string_view name) const {
  auto it = positions_.find(KeyBasedSerializer::NameHash(name));
  return it == positions_.end() ? -1 : it->second;
}

bool KeyBasedDeserializer::MoveToValue(std::string_view name) {
  int64_t position = FieldPosition(name);
  if (position < 0) return false;
  deserializer_.SetOffset(position);
  deserializer_.ReadInt();
  return true;
}

// The expected size includes the size field: 32 + 32 = 64 for an int, 96 for a vector. A mismatch
// is only logged, and the caller still reads its usual width.
bool KeyBasedDeserializer::MoveToSized(std::string_view name, int valueBits) {
  int64_t position = FieldPosition(name);
  if (position < 0) return false;
  deserializer_.SetOffset(position);
  if (deserializer_.ReadInt() != 32 + valueBits)
    eng::Log::Error("KeyBasedDeserializer.ReadInt with incorrect length");
  return true;
}

// Caps the count before callers allocate: a claimed 1000 elements of 32 bits with 320 bits left
// becomes 10, and a negative count becomes 0.
int64_t KeyBasedDeserializer::ReadCount(int64_t minElementBits) {
  int64_t count = std::max(0, deserializer_.ReadInt());
  int64_t fits = deserializer_.RemainingBits() / minElementBits;
  if (count > fits) {
    eng::Log::Error("KeyBasedDeserializer count runs past the end");
    count = fits;
  }
  return count;
}

// After true the caller must lower the depth again. After false the record has been stepped over,
// so the next list element still starts in the right place.
bool KeyBasedDeserializer::EnterNested() {
  if (deserializer_.NestingDepth() < MaxNesting) {
    ++deserializer_.NestingDepth();
    return true;
  }
  eng::Log::Error("KeyBasedDeserializer records nested too deeply");
  int64_t start = deserializer_.Offset();
  deserializer_.SetOffset(start + std::max<int64_t>(deserializer_.ReadInt(), 32));
  return false;
}

uint8_t KeyBasedDeserializer::ReadByte(std::string_view name, uint8_t fallback) {
  return MoveToSized(name, KeyBasedSerializer::BITS_IN_BYTE) ? deserializer_.ReadByte() : fallback;
}

bool KeyBasedDeserializer::ReadBool(std::string_view name, bool fallback) {
  return MoveToSized(name, KeyBasedSerializer::BITS_IN_BOOL) ? deserializer_.ReadBool() : fallback;
}

int32_t KeyBasedDeserializer::ReadInt(std::string_view name, int32_t fallback) {
  return MoveToSized(name, KeyBasedSerializer::BITS_IN_INT) ? deserializer_.ReadInt() : fallback;
}

int64_t KeyBasedDeserializer::ReadLong(std::string_view name, int64_t fallback) {
  return MoveToSized(name, KeyBasedSerializer::BITS_IN_LONG) ? deserializer_.ReadLong() : fallback;
}

float KeyBasedDeserializer::ReadFloat(std::string_view name, float fallback) {
  return MoveToSized(name, KeyBasedSerializer::BITS_IN_FLOAT) ? deserializer_.ReadFloat() : fallback;
}

double KeyBasedDeserializer::ReadDouble(std::string_view name, double fallback) {
  return MoveToSized(name, KeyBasedSerializer::BITS_IN_DOUBLE) ? deserializer_.ReadDouble() : fallback;
}

eng::Vec2 KeyBasedDeserializer::ReadVector2(std::string_view name, eng::Vec2 fallback) {
  if (!MoveToSized(name, 2 * KeyBasedSerializer::BITS_IN_FLOAT)) return fallback;
  float x = deserializer_.ReadFloat();
  return {x, deserializer_.ReadFloat()};
}

eng::DateTime KeyBasedDeserializer::ReadDateTime(std::string_view name, eng::DateTime fallback) {
  return MoveToSized(name, KeyBasedSerializer::BITS_IN_LONG) ? eng::DateTime(deserializer_.ReadLong())
                                                             : fallback;
}

std::optional<std::string> KeyBasedDeserializer::ReadString(std::string_view name,
                                                            std::optional<std::string> fallback) {
  return MoveToValue(name) ? deserializer_.ReadString() : fallback;
}

std::vector<bool> KeyBasedDeserializer::ReadBoolList(std::string_view name) {
  std::vector<bool> list;
  if (!MoveToValue(name)) return list;
  int64_t count = ReadCount(8);
  for (int64_t i = 0; i < count; ++i) list.push_back(deserializer_.ReadBool());
  return list;
}

// Stored values come first and zeros pad up to minSize: three values with minSize 5 give five
// elements. A longer stored array is not cut.
std::vector<int32_t> KeyBasedDeserializer::ReadIntArray(std::string_view name, int minSize) {
  int64_t count = MoveToValue(name) ? ReadCount(32) : 0;
  std::vector<int32_t> array(static_cast<size_t>(std::max<int64_t>(count, std::max(minSize, 0))), 0);
  for (int64_t i = 0; i < count; ++i) array[static_cast<size_t>(i)] = deserializer_.ReadInt();
  return array;
}

std::vector<std::optional<std::string>> KeyBasedDeserializer::ReadStringArray(std::string_view name,
                                                                              int minSize) {
  int64_t count = MoveToValue(name) ? ReadCount(32) : 0;
  std::vector<std::optional<std::string>> array(
      static_cast<size_t>(std::max<int64_t>(count, std::max(minSize, 0))));
  for (int64_t i = 0; i < count; ++i) array[static_cast<size_t>(i)] = deserializer_.ReadString();
  return array;
}

}  // namespace quarn
