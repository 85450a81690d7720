#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quarn {

// String helpers: the name hash of the key-based record format and a capitalising helper.
class ExtendString {
 public:
  // The record format's hash: identical to GetHashCodeNet46.
  static int32_t MyGetHashCode(std::u16string_view text) { return GetHashCodeNet46(text); }
  static int32_t MyGetHashCode(std::string_view utf8);
  // Two accumulators over pairs of UTF-16 units, stopping at the end or at a unit 0.
  static int32_t GetHashCodeNet46(std::u16string_view text);
  // The older hash (not used by the game).
  static int32_t GetHashCodeNet35(std::u16string_view text);
  // The first character in upper case, the rest unchanged.
  static std::string ToCamelCase(std::string_view text);
};

}  // namespace quarn
