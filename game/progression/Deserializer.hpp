#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quarn {

// Reads what Serializer writes. Every read is bounds-checked: past the end it yields zero bits and sets
// Overran(), so hostile input can never read outside the buffer.
class Deserializer {
 public:
  Deserializer() = default;
  explicit Deserializer(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  void SetBytes(std::span<const uint8_t> bytes) {
    bytes_ = bytes;
    offset_ = 0;
    overran_ = false;
  }

  int64_t Offset() const { return offset_; }  // in bits
  void SetOffset(int64_t bits) { offset_ = bits < 0 ? 0 : bits; }
  int64_t SizeBits() const { return static_cast<int64_t>(bytes_.size()) * 8; }
  int64_t RemainingBits() const { return offset_ < SizeBits() ? SizeBits() - offset_ : 0; }
  bool Overran() const { return overran_; }

  uint8_t ReadBits(int count);
  uint8_t ReadByte() { return ReadBits(8); }
  bool ReadBool() { return ReadByte() != 0; }
  int16_t ReadShort() { return static_cast<int16_t>(ReadLittleEndian(2)); }
  char16_t ReadChar() { return static_cast<char16_t>(ReadLittleEndian(2)); }
  int32_t ReadInt() { return static_cast<int32_t>(ReadLittleEndian(4)); }
  int64_t ReadLong() { return static_cast<int64_t>(ReadLittleEndian(8)); }
  float ReadFloat();
  double ReadDouble();
  // Nullopt for the null string (a negative length). A length running past the end reads as the empty
  // text, logged, with the position moved to the end.
  std::optional<std::string> ReadString();
  uint8_t PeekByte();
  int32_t PeekInt();

  // How deep nested records are being read now; guards the stack against hostile nesting.
  int& NestingDepth() { return depth_; }

 private:
  uint64_t ReadLittleEndian(int bytes);

  std::span<const uint8_t> bytes_;
  int64_t offset_ = 0;
  bool overran_ = false;
  int depth_ = 0;
};

}  // namespace quarn
