/*
 * Converts between UTF-8 and UTF-16 units, with one decoding loop behind both the unit walk and
 * the length count, so a length always matches the units a walk delivers.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarn {

// Walks the UTF-16 code units of UTF-8 text without allocating; malformed bytes count as U+FFFD.
template <class F>
void ForEachUtf16Unit(std::string_view utf8, F&& f) {
  size_t i = 0;
  while (i < utf8.size()) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(utf8[k]); };
    uint8_t b = byte(i);
    // The lead byte's top bits tell how many continuation bytes follow. A stray continuation byte,
    // or 0xF8 and above, gives -1 and is treated as malformed.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    uint32_t code = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= utf8.size() || (byte(i + k) & 0xC0) != 0x80)
        ok = false;
      else
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Surrogate code points are not valid in UTF-8 and are replaced too. Only one byte is skipped
    // after a failure, so decoding resumes at the very next byte and a broken sequence can yield
    // several U+FFFD.
    if (!ok || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      f(char16_t(0xFFFD));
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    if (code < 0x10000) {
      f(static_cast<char16_t>(code));
    } else {
      // Code points beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is 0xF600, which
      // gives 0xD83D and then 0xDE00.
      code -= 0x10000;
      f(static_cast<char16_t>(0xD800 + (code >> 10)));
      f(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
  }
}

inline size_t Utf16Length(std::string_view utf8) {
  size_t n = 0;
  ForEachUtf16Unit(utf8, [&n](char16_t) { ++n; });
  return n;
}

// Appends one code point as UTF-8.
inline void AppendUtf8(uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // The lead byte carries the top bits and each later byte six more, so U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace quarn
