#pragma once
#include <string>
#include <string_view>

#include "engine/text/TextMetrics.hpp"

typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL2_ttf's own forward declaration

namespace eng {

// A TrueType font at one pixel size, through SDL2_ttf. Measuring needs no window, so headless
// runs and the desktop build get the same metrics. When the file cannot be opened the font logs a
// warning and measures with fixed advances instead, so layout still has sizes.
class Font {
 public:
  static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  Font(std::string path, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Loaded() const { return font_ != nullptr; }
  const std::string& Path() const { return path_; }
  int PixelSize() const { return pixelSize_; }
  int LineHeight() const;

  // Lines split at '\n'. UTF-8.
  TextMetrics Measure(std::string_view utf8) const;

  // Shaping for right-to-left languages (HarfBuzz inside SDL2_ttf). The script is an ISO 15924
  // tag such as "Arab" or "Latn". False when the library cannot shape.
  bool SetDirection(TextDirection direction);
  bool SetScript(const char* script);
  TextDirection Direction() const { return direction_; }

  TTF_Font* Native() const { return font_; }

 private:
  int FallbackWidth(std::string_view line) const;
  int LineWidth(const std::string& line) const;

  std::string path_;
  int pixelSize_;
  TTF_Font* font_ = nullptr;
  bool ttfInit_ = false;
  TextDirection direction_ = TextDirection::LeftToRight;
};

}  // namespace eng
