/*
 * Measures UTF-8 text with SDL_ttf, or by counting code points when no font could be opened. The
 * constructor leaves font_ null if either the library or the file fails, and the metric methods
 * test that pointer to choose between real and fixed-advance sizes. Measure splits the text at
 * line feeds and combines the per-line widths with the line skip.
 */
#include "engine/text/Font.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"

namespace eng {

namespace {
constexpr float FallbackAdvance = 0.6f;  // of the pixel size, per code point
constexpr float FallbackLineSkip = 1.2f;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
// "é" counts once.
int CodePoints(std::string_view utf8) {
  return int(std::count_if(utf8.begin(), utf8.end(),
                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

Font::Font(std::string path, int pixelSize) : path_(std::move(path)), pixelSize_(std::max(1, pixelSize)) {
  if (TTF_Init() != 0) {
    Log::Warning("Font library could not start; text uses fixed-advance metrics");
    return;
  }
  ttfInit_ = true;
  font_ = TTF_OpenFont(path_.c_str(), pixelSize_);
  if (!font_) Log::Warning("Font could not be loaded; text uses fixed-advance metrics: " + path_);
}

Font::~Font() {
  // The font must be closed while the library is still running, so TTF_Quit comes last; ttfInit_
  // pairs it with a successful TTF_Init.
  if (font_) TTF_CloseFont(font_);
  if (ttfInit_) TTF_Quit();
}

int Font::LineHeight() const {
  return font_ ? TTF_FontLineSkip(font_) : int(std::lround(pixelSize_ * FallbackLineSkip));
}

int Font::FallbackWidth(std::string_view line) const {
  // Five code points at 20 pixels give 5 * 20 * 0.6 = 60.
  return int(std::lround(CodePoints(line) * pixelSize_ * FallbackAdvance));
}

int Font::LineWidth(const std::string& line) const {
  if (!font_) return FallbackWidth(line);
  int w = 0, h = 0;
  if (line.empty() || TTF_SizeUTF8(font_, line.c_str(), &w, &h) != 0)
    return line.empty() ? 0 : FallbackWidth(line);
  return w;
}

TextMetrics Font::Measure(std::string_view utf8) const {
  TextMetrics m;
  m.lineHeight = LineHeight();
  const int firstHeight = font_ ? TTF_FontHeight(font_) : m.lineHeight;
  size_t start = 0;
  while (true) {
    const size_t end = utf8.find('\n', start);
    const std::string line(
        utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    m.width = std::max(m.width, LineWidth(line));
    ++m.lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // With fallback metrics at 20 pixels the line skip is 24, so "a\nb" is 24 + 1 * 24 = 48 high.
  // Empty text still passes through the loop once, hence the resets to zero; lineHeight stays set.
  m.height = utf8.empty() ? 0 : firstHeight + (m.lines - 1) * m.lineHeight;
  if (utf8.empty()) m.lines = 0;
  return m;
}

bool Font::SetDirection(TextDirection direction) {
  // Stored even without a font, so Direction() reports the request although the call returns
  // false.
  direction_ = direction;
  if (!font_) return false;
  return TTF_SetFontDirection(
             font_, direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0;
}

bool Font::SetScript(const char* script) {
  return font_ && TTF_SetFontScriptName(font_, script) == 0;
}

}  // namespace eng
