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
  // Decodes the code point at `i` and moves past it; malformed input gives U+FFFD for its maximal subpart.
  static char32_t DecodeUtf8(std::string_view utf8, size_t& i);
  static void AppendUtf8(std::string& out, char32_t codePoint);
  // Calls f(char16_t) for every UTF-16 code unit of the text, without allocating.
  template <class F>
  static void ForEachUnit(std::string_view utf8, F&& f) {
    for (size_t i = 0; i < utf8.size();) {
      char32_t cp = DecodeUtf8(utf8, i);
      if (cp >= 0x10000) {
        cp -= 0x10000;
        f(static_cast<char16_t>(0xD800 + (cp >> 10)));
        f(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
      } else {
        f(static_cast<char16_t>(cp));
      }
    }
  }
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
