/*
 * Hashes names and capitalises text; the UTF-16 hashes work in unsigned 32-bit values, where
 * overflow wraps, and convert only the result to signed.
 */
#include "game/gui/ExtendString.hpp"

#include <cctype>

#include "game/progression/KeyBasedSerializer.hpp"

namespace quarn {

int32_t ExtendString::MyGetHashCode(std::string_view utf8) {
  return int32_t(KeyBasedSerializer::NameHash(utf8));  // the record format's own, one copy
}

int32_t ExtendString::GetHashCodeNet46(std::u16string_view text) {
  // Even positions feed h1 and odd ones h2. For "a", h1 becomes 177573 ^ 97 = 177604 and h2 stays
  // 5381.
  uint32_t h1 = 5381, h2 = 5381;
  for (size_t i = 0; i < text.size(); i += 2) {
    const char16_t a = text[i];
    if (a == 0) break;
    h1 = (h1 * 33u) ^ uint32_t(a);
    if (i + 1 >= text.size()) break;
    const char16_t b = text[i + 1];
    if (b == 0) break;
    h2 = (h2 * 33u) ^ uint32_t(b);
  }
  return int32_t(h1 + h2 * 1566083941u);
}

int32_t ExtendString::GetHashCodeNet35(std::u16string_view text) {
  uint32_t h = 0;
  size_t i = 0;
  // Folds two units per round, 961 being 31 * 31: "ab" gives 97 * 31 + 98 = 3105.
  for (; i + 1 < text.size(); i += 2) h = h * 961u + uint32_t(text[i]) * 31u + uint32_t(text[i + 1]);
  if (i < text.size()) h = h * 31u + uint32_t(text[i]);
  return int32_t(h);
}

std::string ExtendString::ToCamelCase(std::string_view text) {
  std::string out(text);
  if (!out.empty()) out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace quarn
