#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/FontRegistry.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/text/TextStyle.hpp"

typedef struct hb_buffer_t hb_buffer_t;  // NOLINT: HarfBuzz's

namespace eng {

// Lays out text: the one function both measuring and drawing go through. A paragraph (text up to a
// '\n') gets its embedding levels from the Unicode bidirectional algorithm (FriBidi), is cut into runs
// of one level, script and face, and each run is shaped by HarfBuzz (Arabic letters take their joined
// forms); lines break between words at the wrap width in logical order, then each line's runs are put
// in visual order. Layouts are cached by text and style, so asking again for an unchanged text
// allocates nothing. Glyphs are rasterised into the atlas only for a layout that is drawn: measuring
// shapes and places the text but never renders a glyph.
class TextLayouter {
 public:
  static constexpr size_t CacheCapacity = 512;
  static constexpr int MaxPixelSize = 400;  // larger sizes are drawn at this one
  static constexpr int MaxOutline = 32;     // pixels

  explicit TextLayouter(FontRegistry& fonts);
  ~TextLayouter();
  TextLayouter(const TextLayouter&) = delete;
  TextLayouter& operator=(const TextLayouter&) = delete;

  FontRegistry& Fonts() { return fonts_; }
  GlyphAtlas& Atlas() { return atlas_; }
  const GlyphAtlas& Atlas() const { return atlas_; }

  // The layout of `text` (UTF-8) in `style`, whose sizes are multiplied by `pixelsPerUnit` to give
  // pixels. Colours do not change a layout: a fading text is laid out once. The reference stays valid
  // until a later call lays out a text that is not cached.
  const TextLayout& Layout(std::string_view text, const TextStyle& style, float pixelsPerUnit = 1.0f);
  // The layout box of that same layout in the caller's units (Bounds() / pixelsPerUnit), without
  // making its glyph quads: what is measured is what Layout draws, at the cost of shaping only.
  TextBox Measure(std::string_view text, const TextStyle& style, float pixelsPerUnit = 1.0f);
  // The same layout, made afresh into `out`.
  void LayoutInto(std::string_view text, const TextStyle& style, float pixelsPerUnit, TextLayout& out);

  // The largest size from `minSize` up to `style.size` whose layout box fits `maxWidth` by `maxHeight`
  // (caller's units; 0 leaves that side free), in whole pixels; `minSize` when none fits.
  float FitSize(std::string_view text, const TextStyle& style, float maxWidth, float maxHeight, float minSize,
                float pixelsPerUnit = 1.0f);

  size_t CachedLayouts() const { return cache_.size(); }

 private:
  struct Cached {
    std::string text;
    TextStyle style;
    float pixelsPerUnit = 1;
    bool quadsMade = false;
    uint64_t quadsGeneration = 0;  // of the atlas the quads point into
    uint64_t lastUse = 0;
    TextLayout layout;
  };
  // A run of characters in logical order, with its shaped glyphs (visual order) in runGlyphs_.
  struct LogicalRun {
    uint32_t start = 0, end = 0;  // code point indices
    uint8_t level = 0;
    int face = 0;
    uint32_t script = 0;
    uint32_t firstGlyph = 0, glyphCount = 0;
  };
  struct LineRun {
    uint32_t run = 0;             // into runs_
    uint32_t start = 0, end = 0;  // code point indices inside the run
  };
  struct Metrics {
    float ascent = 0, descent = 0, lineSkip = 0;
  };

  // The cached layout of the text without its quads, laid out when it is not cached.
  Cached& Entry(std::string_view text, const TextStyle& style, float pixelsPerUnit);
  // Shaping, lines and boxes; then the glyphs' places in the atlas and their quads.
  void LayoutBoxes(std::string_view text, const TextStyle& style, float pixelsPerUnit, TextLayout& out);
  void PlaceGlyphs(const TextStyle& style, TextLayout& out);
  void Decode(std::string_view text);
  void LayoutParagraph(uint32_t start, uint32_t end, const TextStyle& style, int pixelSize, float wrap);
  void Itemise(uint32_t start, uint32_t end, const TextStyle& style, int pixelSize);
  void Shape(LogicalRun& run, uint32_t paragraphStart, uint32_t paragraphEnd, int pixelSize);
  void BreakLines(uint32_t start, uint32_t end, float wrap);
  void PlaceLine(uint32_t start, uint32_t end, TextLayout& out);
  void Align(const TextStyle& style, TextLayout& out);
  void MakeQuads(int outline, TextLayout& out);
  Font* LoadedFace(FontId font, int index, int pixelSize);
  // A warning, once per font and character, for a character no face of the font has.
  void ReportMissing(uint32_t codePoint);
  void Evict();

  static bool SameLayout(const TextStyle& a, const TextStyle& b);

  FontRegistry& fonts_;
  GlyphAtlas atlas_;
  TextLayout fitting_;
  hb_buffer_t* buffer_ = nullptr;
  std::unordered_map<uint64_t, Cached> cache_;
  uint64_t uses_ = 0;
  std::set<std::pair<FontId, uint32_t>> missing_;

  // Scratch of the layout being made (kept to save allocations).
  TextLayout* out_ = nullptr;
  FontId font_ = 0;
  Metrics metrics_;
  float spacing_ = 0;  // character spacing in pixels
  std::vector<uint32_t> codePoints_;
  std::vector<uint32_t> offsets_;  // byte offset of each code point, plus the text's length
  std::vector<uint32_t> bidiTypes_, brackets_;
  std::vector<uint8_t> levels_;
  std::vector<int> faces_;
  std::vector<uint32_t> scripts_;
  std::vector<float> advances_;  // per code point: the advance of the glyphs of its cluster
  std::vector<LogicalRun> runs_;
  std::vector<ShapedGlyph> runGlyphs_;
  std::vector<uint32_t> breaks_;  // line ends (code point indices) of the paragraph
  std::vector<LineRun> lineRuns_;
};

}  // namespace eng
