#pragma once
#include <cstdint>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;  // NOLINT: FreeType's own handle types
typedef struct FT_FaceRec_* FT_Face;        // NOLINT
typedef struct hb_font_t hb_font_t;         // NOLINT: HarfBuzz's

namespace eng {

// A glyph's coverage, one byte per pixel, rows from the top, trimmed to the pixels it touches.
// `left` is its left edge from the pen position, `top` its top edge above the baseline.
struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<uint8_t> coverage;
};

// One font file at one pixel size: FreeType outlines with a HarfBuzz shaper over them. A file that
// cannot be opened leaves the font unloaded; the registry logs it and layouts use fixed advances.
class Font {
 public:
  Font(FT_Library library, const std::string& path, int pixelSize, uint32_t serial);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Loaded() const { return face_ != nullptr; }
  const std::string& Path() const { return path_; }
  int PixelSize() const { return pixelSize_; }
  // Unique within its registry: glyph caches key on it.
  uint32_t Serial() const { return serial_; }

  // Pixels: ascent above the baseline, descent below it (positive), distance between baselines.
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineSkip() const { return lineSkip_; }

  bool HasGlyph(char32_t codePoint) const;
  hb_font_t* Shaper() const { return shaper_; }

  // Renders a glyph grown by `outline` pixels on every side (0: the plain glyph). False when the glyph
  // has no pixels (a blank) or cannot be rendered.
  bool Rasterise(uint32_t glyph, int outline, GlyphBitmap& out) const;

 private:
  std::string path_;
  int pixelSize_;
  uint32_t serial_;
  FT_Face face_ = nullptr;
  hb_font_t* shaper_ = nullptr;
  float ascent_, descent_, lineSkip_;
};

}  // namespace eng
