/*
 * Rasterises glyphs on demand, packs their coverage into pages and remembers where each went. When
 * no place is left, everything is dropped and the glyph at hand becomes the first on the emptied
 * pages, so a returned reference holds only until a later Get starts over.
 */
#include "engine/text/GlyphAtlas.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"

namespace eng {

const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t glyph, int outline) {
  // Glyph in the low 32 bits, outline in the next 8, font serial above: serial 3, outline 2, glyph
  // 65 give 0x30200000041.
  const uint64_t key =
      uint64_t(font.Serial()) << 40 | uint64_t(uint8_t(std::clamp(outline, 0, 255))) << 32 | glyph;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  AtlasGlyph placed;
  // A glyph too big for an empty page is never drawn rather than clearing the pages for nothing.
  if (font.Rasterise(glyph, outline, scratch_) && scratch_.width < PageSize - 2 &&
      scratch_.height < PageSize - 2) {
    placed = Pack(scratch_);
    if (placed.blank) {  // the pages are full: start over
      Reset();
      placed = Pack(scratch_);
    }
  }
  // Blank results are stored too, so spaces and oversized glyphs are not rasterised again.
  return glyphs_[key] = placed;
}

AtlasGlyph GlyphAtlas::Pack(const GlyphBitmap& bitmap) {
  AtlasGlyph g;
  AtlasPacker::Place at;
  if (!packer_.Add(bitmap.width, bitmap.height, at) || at.page >= MaxPages) return g;
  while (int(pages_.size()) <= at.page)
    pages_.push_back({std::vector<uint8_t>(size_t(PageSize) * PageSize, 0), 0});
  Page& page = pages_[size_t(at.page)];
  for (int y = 0; y < bitmap.height; ++y)
    std::copy_n(&bitmap.coverage[size_t(y) * size_t(bitmap.width)], bitmap.width,
                &page.coverage[size_t(at.y + y) * PageSize + size_t(at.x)]);
  page.revision = nextRevision_++;
  g.blank = false;
  g.page = at.page, g.x = at.x, g.y = at.y, g.width = bitmap.width, g.height = bitmap.height;
  g.left = bitmap.left, g.top = bitmap.top;
  return g;
}

void GlyphAtlas::Reset() {
  Log::Info("Glyph atlas full; glyphs are packed again");
  glyphs_.clear();
  packer_ = AtlasPacker(PageSize, 1);
  for (Page& p : pages_) {
    std::fill(p.coverage.begin(), p.coverage.end(), uint8_t(0));
    // The new revision makes backends upload the cleared page.
    p.revision = nextRevision_++;
  }
  ++generation_;
}

}  // namespace eng
