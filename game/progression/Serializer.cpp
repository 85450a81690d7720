/*
 * Each Add call ends up in WriteBits, which places values at a bit position and moves that
 * position on. Multi-byte values go out lowest byte first, and strings go out as a unit count
 * followed by their UTF-16 units.
 */
#include "game/progression/Serializer.hpp"

#include <bit>

#include "engine/platform/Utf16.hpp"

namespace quarn {

int Serializer::Size() const {
  int bytes = (offset_ + 7) / 8;
  int capacity = static_cast<int>(bytes_.size());
  return bytes < capacity ? bytes : capacity;
}

// A value may straddle two bytes. With offset_ 6, value 5 and count 3, the low bits 01 land in
// bits 6 and 7 of the first byte, the remaining 1 goes to bit 0 of the next, and offset_ becomes
// 9. Bits above the written ones are cleared in each byte touched.
void Serializer::WriteBits(uint8_t value, int count) {
  size_t index = static_cast<size_t>(offset_ / 8);
  int shift = offset_ % 8;
  unsigned bits = value & ((1u << count) - 1);
  if (index < bytes_.size()) {
    bytes_[index] = static_cast<uint8_t>((bytes_[index] & ((1u << shift) - 1)) | (bits << shift));
  } else {
    overflowed_ = true;
  }
  if (shift + count > 8) {
    if (index + 1 < bytes_.size())
      bytes_[index + 1] = static_cast<uint8_t>(bits >> (8 - shift));
    else
      overflowed_ = true;
  }
  // The position advances even when bits were dropped, which is why Size() clamps to the buffer.
  offset_ += count;
}

void Serializer::WriteLittleEndian(uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) WriteByte(static_cast<uint8_t>(value >> (8 * i)));
}

void Serializer::AddFloat(float value) {
  WriteLittleEndian(std::bit_cast<uint32_t>(value), 4);
}
void Serializer::AddDouble(double value) {
  WriteLittleEndian(std::bit_cast<uint64_t>(value), 8);
}

void Serializer::AddString(std::string_view utf8) {
  AddInt(static_cast<int32_t>(eng::Utf16::Length(utf8)));
  eng::Utf16::ForEachUnit(utf8, [this](char16_t unit) { AddChar(unit); });
}

}  // namespace quarn
