/*
 * Decodes values from a byte span through a bit cursor, lowest bits first. Integers, floats and
 * strings are all assembled from ReadBits, so they may start at any bit offset and share its
 * bounds check. The overrun flag stays set while reading goes on, so a caller can check it once
 * after a group of reads.
 */
#include "game/progression/Deserializer.hpp"

#include <bit>

#include "engine/base/Log.hpp"
#include "engine/platform/Utf16.hpp"

namespace quarn {

// Count must lie between 0 and 8. At offset 13, reading 8 bits takes the top three bits of byte 1
// and the low five of byte 2.
uint8_t Deserializer::ReadBits(int count) {
  auto byteAt = [this](int64_t index) -> unsigned {
    if (index < static_cast<int64_t>(bytes_.size())) return bytes_[static_cast<size_t>(index)];
    overran_ = true;
    return 0;
  };
  int64_t index = offset_ / 8;
  int shift = static_cast<int>(offset_ % 8);
  unsigned value = byteAt(index) >> shift;
  if (shift + count > 8) value |= byteAt(index + 1) << (8 - shift);
  offset_ += count;
  return static_cast<uint8_t>(value & ((1u << count) - 1));
}

uint64_t Deserializer::ReadLittleEndian(int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(ReadByte()) << (8 * i);
  return value;
}

float Deserializer::ReadFloat() {
  return std::bit_cast<float>(static_cast<uint32_t>(ReadLittleEndian(4)));
}
double Deserializer::ReadDouble() {
  return std::bit_cast<double>(ReadLittleEndian(8));
}

std::optional<std::string> Deserializer::ReadString() {
  int32_t length = ReadInt();
  if (length < 0) return std::nullopt;
  // Each UTF-16 unit takes 16 bits. The product is formed in 64 bits to avoid overflow, and the
  // test precedes reserve so that a false length cannot cause a huge allocation.
  if (static_cast<int64_t>(length) * 16 > RemainingBits()) {
    eng::Log::Error("Deserializer string runs past the end");
    offset_ = SizeBits();
    overran_ = true;
    return std::string();
  }
  std::string out;
  out.reserve(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) {
    uint32_t unit = ReadChar();
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length) {
      // Only the low 16 bits of the peek matter, which hold the next unit. For D83D followed by
      // DE00 the pair gives 0x1F600.
      uint32_t low = static_cast<uint32_t>(static_cast<uint16_t>(PeekInt()));
      if (low >= 0xDC00 && low <= 0xDFFF) {
        ReadChar();
        ++i;
        eng::Utf16::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        continue;
      }
    }
    // A surrogate without its partner becomes the replacement character.
    eng::Utf16::AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
  }
  return out;
}

uint8_t Deserializer::PeekByte() {
  int64_t at = offset_;
  uint8_t value = ReadByte();
  offset_ = at;
  return value;
}

// Restores the overrun flag too, since ReadString peeks 32 bits where only 16 may remain.
int32_t Deserializer::PeekInt() {
  int64_t at = offset_;
  bool overran = overran_;
  int32_t value = ReadInt();
  offset_ = at;
  overran_ = overran;
  return value;
}

}  // namespace quarn
