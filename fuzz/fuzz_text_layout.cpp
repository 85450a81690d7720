/*
 * Lays out each input twice, once per font and direction, and aborts when an index or a quad of
 * the result is out of bounds. The fonts and the layouter outlive the single input, while the
 * layout is built anew for each direction.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/FontRegistry.hpp"
#include "engine/text/TextLayouter.hpp"
#include "fuzz/FuzzInput.hpp"

namespace {
// Member order matters: the layouter is built on the registry, and the font ids come from calls on
// it, so the registry has to be declared first.
struct Fonts {
  eng::FontRegistry registry{eng::FontRegistry::StandardFolders(std::string(QUARN_SOURCE_DIR) + "/content")};
  eng::TextLayouter text{registry};
  eng::FontId latin = registry.Define("Latin", {"DejaVuSans-Bold.ttf"});
  eng::FontId arabic = registry.Define("Arabic", {"NotoSansArabicUI-Bold.ttf", "DejaVuSans-Bold.ttf"});
};

void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

// Lays out arbitrary bytes (malformed UTF-8, controls, mixed directions) with wrapping, in both
// directions, and checks that every glyph, run and line points into the text and every quad lies in
// the ink box.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static Fonts fonts;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::TextStyle style;
  style.size = 18;
  style.outline = 1;
  // The length alone picks the wrap setting, so a crash replays from its bytes: 6 bytes give width
  // 0, 7 bytes give 90.
  style.wrapWidth = size % 3 == 0 ? 0.0f : 90.0f;
  for (eng::TextDirection direction : {eng::TextDirection::Auto, eng::TextDirection::RightToLeft}) {
    style.font = direction == eng::TextDirection::Auto ? fonts.latin : fonts.arabic;
    style.direction = direction;
    eng::TextLayout layout;
    fonts.text.LayoutInto(text, style, 1.0f, layout);
    // A cluster has to be a real byte position, so empty text may yield no glyphs, whereas the
    // ends of runs and lines may equal the size.
    for (const eng::ShapedGlyph& g : layout.Glyphs()) Check(g.cluster < size);
    for (const eng::GlyphRun& r : layout.Runs())
      Check(r.textStart <= r.textEnd && r.textEnd <= size &&
            r.firstGlyph + r.glyphCount <= layout.Glyphs().size());
    for (const eng::TextLine& l : layout.Lines())
      Check(l.textStart <= l.textEnd && l.textEnd <= size && l.firstRun + l.runCount <= layout.Runs().size());
    const eng::TextBox& ink = layout.InkBounds();
    for (const eng::GlyphQuad& q : layout.Quads())
      Check(q.x >= ink.x && q.y >= ink.y && q.x + q.width <= ink.Right() && q.y + q.height <= ink.Bottom());
  }
  return 0;
}
