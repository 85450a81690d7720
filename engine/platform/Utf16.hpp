#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// UTF-16 text helpers: lengths, hashes and typewriter cuts in the game count UTF-16 code units, and some
// stored texts are UTF-16LE bytes. Malformed input never throws: each maximal invalid UTF-8 subpart, each
// lone surrogate and a dangling odd byte becomes one U+FFFD.
class Utf16 {
 public:
  static constexpr char16_t Replacement = 0xFFFD;

  static std::u16string FromUtf8(std::string_view utf8);
  static std::string ToUtf8(std::u16string_view text);
  // Little-endian code units, no byte-order mark.
  static std::string ToBytesLE(std::u16string_view text);
  // Reads the bytes as little-endian code units exactly (a leading FF FE stays a U+FEFF character).
  static std::u16string FromBytesLE(std::string_view bytes);

  // Code units FromUtf8 would produce, without building the string.
  static size_t Length(std::string_view utf8);
  // The longest start of `utf8` holding at most `units` code units; a character whose surrogate pair would
  // be split by the cut is left out whole.
  static std::string_view Prefix(std::string_view utf8, size_t units);
};

}  // namespace eng
