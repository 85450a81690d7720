/*
 * Builds 16-byte identifiers from random bits or text and prints them as lower-case hex, with or
 * without hyphens. Bytes are held in printed order, so parsing and printing both walk the array
 * from front to back.
 */
#include "engine/base/Guid.hpp"

#include <random>

namespace eng {

Guid Guid::FromRandomBits(uint64_t high, uint64_t low) {
  Guid g;
  for (int i = 0; i < 8; ++i) {
    // The most significant byte goes first: i = 0 shifts by 56, i = 7 by 0.
    g.bytes_[i] = static_cast<uint8_t>(high >> (56 - 8 * i));
    g.bytes_[8 + i] = static_cast<uint8_t>(low >> (56 - 8 * i));
  }
  // These two masks overwrite six of the 128 bits, leaving 122 from the caller.
  g.bytes_[6] = static_cast<uint8_t>((g.bytes_[6] & 0x0F) | 0x40);  // version 4
  g.bytes_[8] = static_cast<uint8_t>((g.bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

Guid Guid::NewRandom() {
  std::random_device device;
  auto word = [&device] { return (static_cast<uint64_t>(device()) << 32) | device(); };
  uint64_t high = word();
  return FromRandomBits(high, word());
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // Length alone chooses the form: 36 must have hyphens at the four fixed places, 32 must have
  // none, and both leave exactly 32 digits to fill the array.
  bool hyphens = text.size() == 36;
  if (!hyphens && text.size() != 32) return std::nullopt;
  Guid g;
  int nibble = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (hyphens && (i == 8 || i == 13 || i == 18 || i == 23)) {
      if (c != '-') return std::nullopt;
      continue;
    }
    int v = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (v < 0) return std::nullopt;
    // The even digit fills the high half and the odd one is OR-ed in below: "3f" gives 0x30, then
    // 0x3f.
    g.bytes_[nibble / 2] = static_cast<uint8_t>(g.bytes_[nibble / 2] | (nibble % 2 == 0 ? v << 4 : v));
    ++nibble;
  }
  return g;
}

std::string Guid::ToHex() const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (uint8_t b : bytes_) {
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}

std::string Guid::ToString() const {
  std::string hex = ToHex();
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace eng
