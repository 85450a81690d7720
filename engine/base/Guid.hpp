#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A 128-bit identifier. Random ones are version 4 (RFC 4122).
class Guid {
 public:
  constexpr Guid() = default;
  // From two random 64-bit words; the version and variant bits are set here.
  static Guid FromRandomBits(uint64_t high, uint64_t low);
  // From the operating system's random source.
  static Guid NewRandom();
  // Accepts 32 hexadecimal digits, with or without the hyphens of the 8-4-4-4-12 grouping.
  static std::optional<Guid> Parse(std::string_view text);

  // Lowercase "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
  std::string ToString() const;
  // Lowercase 32 digits without hyphens.
  std::string ToHex() const;
  bool IsEmpty() const { return bytes_ == std::array<uint8_t, 16>{}; }
  const std::array<uint8_t, 16>& Bytes() const { return bytes_; }
  bool operator==(const Guid&) const = default;

 private:
  std::array<uint8_t, 16> bytes_{};
};

}  // namespace eng
