/*
 * Strips markup from a text and records which bytes of the remaining plain text have their own
 * colour. Parse asks TagLength at each position whether a whole known tag starts there; if not,
 * one byte is copied as text.
 */
#include "engine/text/RichText.hpp"

#include <optional>

namespace eng {

namespace {
std::optional<uint8_t> HexByte(std::string_view two) {
  uint8_t v = 0;
  for (char c : two) {
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
    if (d < 0) return std::nullopt;
    // "1F" gives 1, then 1 * 16 + 15 = 31.
    v = uint8_t(v * 16 + d);
  }
  return v;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Rgba> ParseColor(std::string_view v) {
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  Rgba c;
  const auto r = HexByte(v.substr(1, 2)), g = HexByte(v.substr(3, 2)), b = HexByte(v.substr(5, 2));
  const auto a = v.size() == 9 ? HexByte(v.substr(7, 2)) : std::optional<uint8_t>(255);
  if (!r || !g || !b || !a) return std::nullopt;
  c.r = *r, c.g = *g, c.b = *b, c.a = *a;
  return c;
}

bool IsStyleTag(std::string_view body) {
  return body == "b" || body == "/b" || body == "i" || body == "/i" || body == "u" || body == "/u";
}
}  // namespace

size_t RichText::TagLength(std::string_view marked, size_t at) {
  if (at >= marked.size() || marked[at] != '<') return 0;
  const size_t close = marked.find('>', at + 1);
  if (close == std::string_view::npos) return 0;
  const std::string_view body = marked.substr(at + 1, close - at - 1);
  // Matching is exact, so "<B>" or a malformed colour stays visible as text. "<color=#FF0000>" has
  // length 15, both brackets included.
  const bool known = IsStyleTag(body) || body == "/color" ||
                     (body.substr(0, 6) == "color=" && ParseColor(body.substr(6)).has_value());
  return known ? close - at + 1 : 0;
}

void RichText::Parse(std::string_view marked, std::string& plain, std::vector<TextColorSpan>& spans) {
  plain.clear();
  spans.clear();
  std::vector<Rgba> stack;
  uint32_t spanStart = 0;
  // Runs before the stack changes, since the stretch belongs to the colour on top until then.
  // "a<color=#FF0000>b<color=#00FF00>c</color>d</color>" gives "abcd" with red [1, 2), green [2,
  // 3) and red [3, 4).
  const auto flush = [&] {  // closes the stretch in the current colour
    if (!stack.empty() && plain.size() > spanStart)
      spans.push_back({spanStart, uint32_t(plain.size()), stack.back()});
    spanStart = uint32_t(plain.size());
  };
  for (size_t i = 0; i < marked.size();) {
    const size_t tag = TagLength(marked, i);
    if (tag == 0) {
      plain += marked[i++];
      continue;
    }
    const std::string_view body = marked.substr(i + 1, tag - 2);
    if (body == "/color") {
      flush();
      // A closing tag with no open colour is dropped without effect.
      if (!stack.empty()) stack.pop_back();
    } else if (body.substr(0, 6) == "color=") {
      flush();
      stack.push_back(*ParseColor(body.substr(6)));
    }
    i += tag;
  }
  // A colour never closed reaches to the end of the text.
  flush();
}

}  // namespace eng
