#include "engine/text/Font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Stand-in proportions of the pixel size when there is no face.
constexpr float FallbackAscent = 0.8f, FallbackDescent = 0.2f, FallbackLineSkip = 1.2f;
// Coverage this faint is dropped, so the trimmed bitmap is exactly what shows on screen.
constexpr uint8_t FaintCoverage = 8;

// FreeType's 26.6 fixed point has 64 units to a pixel, so 832 becomes 13.0.
float FromFixed(long v) {
  return float(v) / 64.0f;
}

// Grows coverage by `radius` pixels with a round brush: each pixel takes the strongest neighbour.
void Dilate(const GlyphBitmap& in, int radius, GlyphBitmap& out) {
  // A 10 by 12 glyph with radius 2 becomes 14 by 16. Moving left and top outward by the radius
  // keeps the original pixels in place.
  out.width = in.width + 2 * radius;
  out.height = in.height + 2 * radius;
  out.left = in.left - radius;
  out.top = in.top + radius;
  out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      uint8_t best = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          // Makes the brush round: at radius 2 the offset (1, 1) counts, while (2, 1) gives 5
          // against 4 and is skipped.
          if (dx * dx + dy * dy > radius * radius) continue;
          const int sx = x - radius + dx, sy = y - radius + dy;
          if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) continue;
          best = std::max(best, in.coverage[size_t(sy) * size_t(in.width) + size_t(sx)]);
        }
      out.coverage[size_t(y) * size_t(out.width) + size_t(x)] = best;
    }
}

// Cuts away rows and columns without visible coverage; false when nothing is left.
bool Trim(GlyphBitmap& b) {
  // The bounds start inside out, so x1 still at -1 after the scan means no visible pixel was
  // found.
  int x0 = b.width, y0 = b.height, x1 = -1, y1 = -1;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      uint8_t& c = b.coverage[size_t(y) * size_t(b.width) + size_t(x)];
      if (c < FaintCoverage) {
        c = 0;
        continue;
      }
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  if (x1 < 0) return false;
  GlyphBitmap t;
  // top is measured upward from the baseline, so rows cut from above lower it, while columns cut
  // from the left raise left.
  t.width = x1 - x0 + 1, t.height = y1 - y0 + 1, t.left = b.left + x0, t.top = b.top - y0;
  t.coverage.resize(size_t(t.width) * size_t(t.height));
  for (int y = 0; y < t.height; ++y)
    std::copy_n(&b.coverage[size_t(y0 + y) * size_t(b.width) + size_t(x0)], t.width,
                &t.coverage[size_t(y) * size_t(t.width)]);
  b = std::move(t);
  return true;
}
}  // namespace

Font::Font(FT_Library library, const std::string& path, int pixelSize, uint32_t serial)
    : path_(path), pixelSize_(std::max(1, pixelSize)), serial_(serial) {
  // Set first so that each early return leaves usable metrics: 20 pixels give 16, 4 and 24.
  ascent_ = pixelSize_ * FallbackAscent;
  descent_ = pixelSize_ * FallbackDescent;
  lineSkip_ = pixelSize_ * FallbackLineSkip;
  if (!library || FT_New_Face(library, path_.c_str(), 0, &face_) != 0) {
    face_ = nullptr;
    return;
  }
  if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize_)) != 0) {
    FT_Done_Face(face_);
    face_ = nullptr;
    return;
  }
  ascent_ = FromFixed(face_->size->metrics.ascender);
  // FreeType's descender is negative below the baseline; -256 becomes 4.0 here.
  descent_ = -FromFixed(face_->size->metrics.descender);
  lineSkip_ = FromFixed(face_->size->metrics.height);
  shaper_ = hb_ft_font_create_referenced(face_);
  // Must match the flags in Rasterise, or the advances would be hinted differently from the drawn
  // glyphs.
  hb_ft_font_set_load_flags(shaper_, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
}

Font::~Font() {
  if (shaper_) hb_font_destroy(shaper_);
  if (face_) FT_Done_Face(face_);
}

bool Font::HasGlyph(char32_t codePoint) const {
  return face_ && FT_Get_Char_Index(face_, FT_ULong(codePoint)) != 0;
}

// Although const, this overwrites the face's single glyph slot, so calls on one font must not run
// at the same time.
bool Font::Rasterise(uint32_t glyph, int outline, GlyphBitmap& out) const {
  if (!face_ || FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = face_->glyph->bitmap;
  GlyphBitmap plain;
  plain.width = int(bm.width);
  plain.height = int(bm.rows);
  plain.left = face_->glyph->bitmap_left;
  plain.top = face_->glyph->bitmap_top;
  plain.coverage.resize(size_t(plain.width) * size_t(plain.height));
  // Rows are copied singly because the pitch, the byte distance between rows, can exceed the
  // width.
  for (int y = 0; y < plain.height; ++y)
    std::copy_n(bm.buffer + ptrdiff_t(y) * bm.pitch, plain.width,
                &plain.coverage[size_t(y) * size_t(plain.width)]);
  // Trimming before Dilate keeps faint pixels from spreading into the outline.
  if (!Trim(plain)) return false;
  if (outline <= 0) {
    out = std::move(plain);
    return true;
  }
  Dilate(plain, outline, out);
  return Trim(out);
}

}  // namespace eng
