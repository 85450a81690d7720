#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/art/AtlasPacker.hpp"
#include "engine/text/Font.hpp"

namespace eng {

// Where a rasterised glyph sits in the atlas, and how it sits on the pen position.
struct AtlasGlyph {
  bool blank = true;  // nothing to draw (a space)
  int page = 0, x = 0, y = 0, width = 0, height = 0;
  int left = 0, top = 0;  // from the pen position, top above the baseline
};

// Glyph coverage packed into square pages of one byte per texel, shared by every backend: a backend
// uploads a page when its revision changes and copies glyph quads out of it. When the pages are full
// they are all cleared and the generation moves on, so layouts made before know to lay out again.
class GlyphAtlas {
 public:
  static constexpr int PageSize = 1024;
  static constexpr int MaxPages = 4;

  // The glyph's place, rasterised and packed on first use.
  const AtlasGlyph& Get(const Font& font, uint32_t glyph, int outline);

  int PageCount() const { return int(pages_.size()); }
  const std::vector<uint8_t>& PageCoverage(int page) const { return pages_[size_t(page)].coverage; }
  uint64_t PageRevision(int page) const { return pages_[size_t(page)].revision; }
  uint64_t Generation() const { return generation_; }

 private:
  struct Page {
    std::vector<uint8_t> coverage;
    uint64_t revision = 0;
  };

  AtlasGlyph Pack(const GlyphBitmap& bitmap);
  void Reset();

  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  std::vector<Page> pages_;
  AtlasPacker packer_{PageSize, 1};
  GlyphBitmap scratch_;
  uint64_t generation_ = 0;
  uint64_t nextRevision_ = 1;
};

}  // namespace eng
