#pragma once
#include <cstdint>
#include <vector>

#include "engine/text/TextStyle.hpp"

namespace eng {

// A box in layout pixels: x to the right and y down from the anchor.
struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;
  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  bool operator==(const TextBox&) const = default;
};

// One shaped glyph in visual order. `cluster` is the byte offset in the text of the first character
// the glyph stands for (several glyphs may share a cluster, a ligature spans several characters).
struct ShapedGlyph {
  uint32_t glyph = 0;    // glyph index in its run's face
  uint32_t cluster = 0;  // byte offset into the text
  float x = 0;           // where the glyph's origin sits on the line, in layout pixels
  float y = 0;           // raised this far above the baseline (marks placed by the shaper)
  float advance = 0;
};

// Glyphs of one face, one direction and one script, on one line, left to right on screen.
struct GlyphRun {
  uint32_t firstGlyph = 0, glyphCount = 0;  // into TextLayout::Glyphs()
  uint32_t textStart = 0, textEnd = 0;      // byte range of the characters it shows
  int face = 0;                             // index in the font's face chain (0: primary)
  bool rightToLeft = false;
  uint32_t script = 0;
  float x = 0, width = 0;
};

// One line: its runs in visual order, its byte range in the text and its place.
struct TextLine {
  uint32_t firstRun = 0, runCount = 0;  // into TextLayout::Runs()
  uint32_t textStart = 0, textEnd = 0;  // logical range, trailing blanks excluded
  float x = 0, width = 0;               // left edge and advance width
  float baseline = 0;
};

// A textured rectangle a backend copies from a glyph atlas page, tinted with the fill or outline colour.
// Integer pixels relative to the anchor, so every backend puts the same texels in the same places.
struct GlyphQuad {
  int x = 0, y = 0, width = 0, height = 0;  // destination, y down from the anchor
  int page = 0;                             // atlas page
  int sourceX = 0, sourceY = 0;             // top-left texel in the page (same size as the destination)
  uint32_t cluster = 0;                     // the glyph's byte offset in the text
  bool outline = false;
};

// The result of laying out a text with a style: shaped glyphs, runs and lines, the quads that draw it
// and its boxes. Measuring a text and drawing it use this same value.
class TextLayout {
 public:
  const std::vector<ShapedGlyph>& Glyphs() const { return glyphs_; }
  const std::vector<GlyphRun>& Runs() const { return runs_; }
  const std::vector<TextLine>& Lines() const { return lines_; }
  // Outline quads first, then the fill quads, in drawing order.
  const std::vector<GlyphQuad>& Quads() const { return quads_; }

  // The layout box: placed on the anchor by the style's alignments; the widest line's advance width by
  // the lines' heights (an outline reaches past it: see InkBounds).
  const TextBox& Bounds() const { return bounds_; }
  // Exactly the pixels the quads cover (empty for blank text).
  const TextBox& InkBounds() const { return ink_; }
  int PixelSize() const { return pixelSize_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // The layout box's size in the caller's units.
  float Width() const { return bounds_.width / pixelsPerUnit_; }
  float Height() const { return bounds_.height / pixelsPerUnit_; }
  // True when a face of the font chain was missing and fixed advances stood in for its glyphs.
  bool UsedFallbackMetrics() const { return fallbackMetrics_; }

 private:
  friend class TextLayouter;
  void Clear();

  std::vector<ShapedGlyph> glyphs_;
  std::vector<GlyphRun> runs_;
  std::vector<TextLine> lines_;
  std::vector<GlyphQuad> quads_;
  TextBox bounds_, ink_;
  int pixelSize_ = 0;
  float pixelsPerUnit_ = 1;
  bool fallbackMetrics_ = false;
};

}  // namespace eng
