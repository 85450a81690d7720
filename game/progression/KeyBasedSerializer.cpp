/*
 * Writes records whose length is not known in advance: a zero goes down as a placeholder, the
 * contents follow, then the cursor steps back and puts the measured size over the zero.
 * BeginRecord and Finish do this for the whole record through start_, while StartGroup and
 * EndGroup hand the position to the caller, which lets groups nest. Each start needs its matching
 * end, or the zero stays as the size.
 */
#include "game/progression/KeyBasedSerializer.hpp"

#include "engine/platform/Utf16.hpp"

namespace quarn {

uint32_t KeyBasedSerializer::NameHash(std::string_view name) {
  // For "ab", 5381 * 33 is 177573, so h1 becomes 177573 ^ 97 = 177604 and h2 177573 ^ 98 = 177607.
  // Unsigned wrap-around is part of the result, and any change here makes fields in stored records
  // impossible to find.
  uint32_t h1 = 5381, h2 = 5381;
  size_t index = 0;
  bool stopped = false;
  eng::Utf16::ForEachUnit(name, [&](char16_t unit) {
    // Returning ends only this callback, so the flag is what makes units after a zero count for
    // nothing.
    if (stopped || unit == 0) {
      stopped = true;
      return;
    }
    if (index++ % 2 == 0)
      h1 = (h1 * 33) ^ unit;
    else
      h2 = (h2 * 33) ^ unit;
  });
  return h1 + h2 * 1566083941u;
}

// start_ holds a single position, so a second BeginRecord before Finish would lose the first.
void KeyBasedSerializer::BeginRecord() {
  start_ = serializer_.Offset();
  serializer_.AddInt(0);
}

void KeyBasedSerializer::Finish() {
  EndGroup(start_);
}

int KeyBasedSerializer::StartGroup() {
  int position = serializer_.Offset();
  serializer_.AddInt(0);
  return position;
}

void KeyBasedSerializer::EndGroup(int position) {
  // A group opened at 96 that holds one int ends at 160 and gets size 64. The last SetOffset puts
  // the cursor back behind the contents, so the next field doesn't overwrite them.
  int end = serializer_.Offset();
  serializer_.SetOffset(position);
  serializer_.AddInt(end - position);
  serializer_.SetOffset(end);
}

// Fixed-width fields know their size up front and need no group: 32 + 8 = 40 bits here.
void KeyBasedSerializer::AddByte(std::string_view name, uint8_t value) {
  BeginField(name);
  serializer_.AddInt(32 + BITS_IN_BYTE);
  serializer_.AddByte(value);
}

void KeyBasedSerializer::AddBool(std::string_view name, bool value) {
  BeginField(name);
  serializer_.AddInt(32 + BITS_IN_BOOL);
  serializer_.AddBool(value);
}

void KeyBasedSerializer::AddInt(std::string_view name, int32_t value) {
  BeginField(name);
  serializer_.AddInt(32 + BITS_IN_INT);
  serializer_.AddInt(value);
}

void KeyBasedSerializer::AddFloat(std::string_view name, float value) {
  BeginField(name);
  serializer_.AddInt(32 + BITS_IN_FLOAT);
  serializer_.AddFloat(value);
}

void KeyBasedSerializer::AddLong(std::string_view name, int64_t value) {
  BeginField(name);
  serializer_.AddInt(32 + BITS_IN_LONG);
  serializer_.AddLong(value);
}

void KeyBasedSerializer::AddDouble(std::string_view name, double value) {
  BeginField(name);
  serializer_.AddInt(32 + BITS_IN_DOUBLE);
  serializer_.AddDouble(value);
}

void KeyBasedSerializer::AddVector2(std::string_view name, eng::Vec2 value) {
  BeginField(name);
  serializer_.AddInt(32 + 2 * BITS_IN_FLOAT);
  serializer_.AddFloat(value.x);
  serializer_.AddFloat(value.y);
}

void KeyBasedSerializer::AddString(std::string_view name, std::string_view utf8) {
  BeginField(name);
  int group = StartGroup();
  serializer_.AddString(utf8);
  EndGroup(group);
}

void KeyBasedSerializer::AddNullString(std::string_view name) {
  BeginField(name);
  int group = StartGroup();
  serializer_.AddNullString();
  EndGroup(group);
}

void KeyBasedSerializer::AddBoolList(std::string_view name, const std::vector<bool>& list) {
  BeginField(name);
  int group = StartGroup();
  serializer_.AddInt(static_cast<int32_t>(list.size()));
  for (bool b : list) serializer_.AddBool(b);
  EndGroup(group);
}

void KeyBasedSerializer::AddIntArray(std::string_view name, std::span<const int32_t> array) {
  BeginField(name);
  int group = StartGroup();
  serializer_.AddInt(static_cast<int32_t>(array.size()));
  for (int32_t v : array) serializer_.AddInt(v);
  EndGroup(group);
}

void KeyBasedSerializer::AddStringArray(std::string_view name,
                                        std::span<const std::optional<std::string>> array) {
  BeginField(name);
  int group = StartGroup();
  serializer_.AddInt(static_cast<int32_t>(array.size()));
  // Nulls are written in place, so the other strings keep their indices.
  for (const auto& s : array) {
    if (s)
      serializer_.AddString(*s);
    else
      serializer_.AddNullString();
  }
  EndGroup(group);
}

void KeyBasedSerializer::AddOther(std::string_view name, const IKeyBasedSerializable* record) {
  BeginField(name);
  WriteElement(record);
}

void KeyBasedSerializer::WriteElement(const IKeyBasedSerializable* record) {
  // A null record leaves just the size field, 32 bits, which is the value the reader tests for. A
  // record that writes no fields looks the same and also reads back as null.
  int group = StartGroup();
  if (record) record->Serialize(*this);
  EndGroup(group);
}

}  // namespace quarn
