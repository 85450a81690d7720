#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Rgba.hpp"

namespace eng {

// A stretch of a text drawn in its own colour: bytes [start, end) of the plain text.
struct TextColorSpan {
  uint32_t start = 0, end = 0;
  Rgba color;
  bool operator==(const TextColorSpan&) const = default;
};

// Texts marked up with tags: "<color=#RRGGBB>" or "<color=#RRGGBBAA>" up to "</color>" (nested ones
// stack), and "<b>", "<i>", "<u>" with their closing tags, which are dropped (the game's font is bold
// by design). Anything else in angle brackets is text and stays.
class RichText {
 public:
  // The text without its tags into `plain`, and its coloured stretches into `spans` (in order, none
  // overlapping). Text outside every colour tag has no span: it takes the style's colour.
  static void Parse(std::string_view marked, std::string& plain, std::vector<TextColorSpan>& spans);
  // The length of the tag starting at `marked[at]` (a '<'), or 0 when none starts there.
  static size_t TagLength(std::string_view marked, size_t at);
};

}  // namespace eng
