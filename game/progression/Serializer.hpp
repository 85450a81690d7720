#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace quarn {

// Writes little-endian values bit by bit into a buffer the caller supplies; the buffer never grows. Writes
// past its end are dropped and reported by Overflowed(), so a short buffer can never be overrun.
class Serializer {
 public:
  Serializer() = default;
  explicit Serializer(std::span<uint8_t> bytes) : bytes_(bytes) {}
  void SetBytes(std::span<uint8_t> bytes) {
    bytes_ = bytes;
    Reset();
  }
  void Reset() {
    offset_ = 0;
    overflowed_ = false;
  }

  int Offset() const { return offset_; }  // in bits
  void SetOffset(int bits) { offset_ = bits; }
  // Bytes used: the position rounded up to whole bytes, never more than the buffer holds.
  int Size() const;
  bool Overflowed() const { return overflowed_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }

  void WriteBits(uint8_t value, int count);  // count <= 8, least significant bits first
  void WriteByte(uint8_t value) { WriteBits(value, 8); }
  void AddByte(uint8_t value) { WriteByte(value); }
  void AddBool(bool value) { WriteByte(value ? 1 : 0); }
  void AddShort(int16_t value) { WriteLittleEndian(static_cast<uint16_t>(value), 2); }
  void AddChar(char16_t value) { WriteLittleEndian(value, 2); }
  void AddInt(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value), 4); }
  void AddLong(int64_t value) { WriteLittleEndian(static_cast<uint64_t>(value), 8); }
  void AddFloat(float value);
  void AddDouble(double value);
  // UTF-8 text written as its UTF-16 code units after their count.
  void AddString(std::string_view utf8);
  void AddNullString() { AddInt(-1); }

 private:
  void WriteLittleEndian(uint64_t value, int bytes);

  std::span<uint8_t> bytes_;
  int offset_ = 0;
  bool overflowed_ = false;
};

}  // namespace quarn
