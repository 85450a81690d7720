#pragma once
#include <cstdint>

#include "engine/render/Rgba.hpp"

namespace eng {

// A font of the registry: a chain of faces tried in order for each character. 0 is the default font.
using FontId = int;

enum class TextAlign { Left, Center, Right };

// Where the anchor sits on the block of lines.
enum class TextVerticalAlign { Middle, Top, Baseline, Bottom };  // Baseline: the first line's

// The base direction of a paragraph. Auto takes it from the first strong character (Arabic letters
// make it right to left); digits and Latin words inside keep their own order either way.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

// An ISO 15924 script tag ("Arab", "Latn") packed big-endian, as the shaper spells it; 0 detects the
// script of each run from its characters.
constexpr uint32_t ScriptTag(const char (&tag)[5]) {
  return uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 | uint32_t(uint8_t(tag[2])) << 8 |
         uint32_t(uint8_t(tag[3]));
}

// How a text looks and where its lines go. Sizes are in the caller's units: a layout turns them into
// pixels with its pixels-per-unit (1 for a pixel camera; a draw list uses its view's scale).
struct TextStyle {
  FontId font = 0;
  float size = 32;  // the font's pixel size (em height)
  Rgba color{255, 255, 255, 255};
  float outline = 0;  // width of the outline around every glyph; 0 draws none
  Rgba outlineColor{0, 0, 0, 255};
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  float wrapWidth = 0;  // lines longer than this break between words; 0 breaks at '\n' only
  TextDirection direction = TextDirection::Auto;
  uint32_t script = 0;
  float lineSpacing = 1.0f;       // a multiple of the font's line skip
  float characterSpacing = 0.0f;  // added to the advance of every character
  // Only the glyphs of the text's first this many bytes are drawn (typed-out text); the layout, and
  // so every line break, stays that of the whole text.
  uint32_t visibleBytes = UINT32_MAX;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace eng
