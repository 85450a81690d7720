/*
 * Converts between UTF-8, UTF-16 and little-endian bytes. Everything that reads UTF-8 steps
 * through it with DecodeUtf8, so FromUtf8, Length and Prefix agree on where characters begin and
 * how malformed bytes count.
 */
#include "engine/platform/Utf16.hpp"

namespace eng {

// Invalid input yields U+FFFD for its maximal subpart (the longest prefix of a well-formed sequence, or one
// byte), the practice Unicode recommends.
char32_t Utf16::DecodeUtf8(std::string_view s, size_t& i) {
  // The caller must make sure i is inside the string. At least one byte is consumed, so loops over
  // the text always advance.
  auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int need = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    // Reached by stray continuation bytes, by C0 and C1, which could only start overlong forms,
    // and by F5 and above, which would exceed U+10FFFF.
    return Utf16::Replacement;
  }
  // The narrowed lo and hi apply to the first continuation byte only, then reset to 80..BF. E2 82
  // AC builds 0x2, 0x82, then 0x20AC.
  for (int k = 0; k < need; ++k, lo = 0x80, hi = 0xBF) {
    if (i >= s.size()) return Utf16::Replacement;
    auto b = static_cast<unsigned char>(s[i]);
    if (b < lo || b > hi) return Utf16::Replacement;  // the offending byte starts the next character
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

namespace {

size_t UnitsOf(char32_t cp) {
  return cp >= 0x10000 ? 2 : 1;
}

}  // namespace

// Encodes whatever it is given without checking, so callers replace lone surrogates first.
void Utf16::AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

bool IsHigh(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, since a byte never yields more than one unit; four bytes make at most a
  // pair.
  out.reserve(utf8.size());
  ForEachUnit(utf8, [&out](char16_t u) { out += u; });
  return out;
}

std::string Utf16::ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // The ++i consumes the low half too, so the loop does not see it again as a lone surrogate.
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00));
    } else {
      AppendUtf8(out, IsHigh(u) || IsLow(u) ? Replacement : u);
    }
  }
  return out;
}

std::string Utf16::ToBytesLE(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t u : text) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

std::u16string Utf16::FromBytesLE(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size() / 2 + 1);
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    // The unsigned casts stop bytes of 0x80 and above from sign-extending into the other half of
    // the unit.
    out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  if (i < bytes.size()) out += Replacement;
  return out;
}

size_t Utf16::Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) units += UnitsOf(DecodeUtf8(utf8, i));
  return units;
}

// Returns a view into the caller's bytes, not a copy. With a limit of 2, "a" followed by a
// two-unit character and "b" gives just "a", since 1 + 2 exceeds 2.
std::string_view Utf16::Prefix(std::string_view utf8, size_t units) {
  size_t taken = 0, i = 0;
  while (i < utf8.size()) {
    size_t next = i;
    size_t width = UnitsOf(DecodeUtf8(utf8, next));
    if (taken + width > units) break;
    taken += width;
    i = next;
  }
  return utf8.substr(0, i);
}

}  // namespace eng
