#include "game/gui/GuiTextLayout.hpp"

#include <algorithm>

namespace quarn {

eng::Font& GuiTextLayout::FontOf(const GuiTextStyle& style) {
  return style.font.empty() ? fonts_.GetDefault(MeasurePixels) : fonts_.Get(style.font, MeasurePixels);
}

float GuiTextLayout::Width(std::string_view text, const GuiTextStyle& style) {
  if (text.empty()) return 0;
  return float(FontOf(style).Measure(text).width) / MeasurePixels * style.size;
}

float GuiTextLayout::LineHeight(const GuiTextStyle& style) {
  return float(FontOf(style).LineHeight()) / MeasurePixels * style.size;
}

eng::Vec2 GuiTextLayout::Layout(std::string_view text, const GuiTextStyle& style, std::vector<Line>& lines) {
  lines.clear();
  float widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Greedy word wrap inside one paragraph.
    size_t lineStart = start;
    while (true) {
      size_t cut = end;
      if (style.wrapWidth > 0 && Width(text.substr(lineStart, end - lineStart), style) > style.wrapWidth) {
        size_t space = text.find(' ', lineStart);
        size_t lastFit = std::string_view::npos;
        while (space != std::string_view::npos && space < end) {
          if (Width(text.substr(lineStart, space - lineStart), style) > style.wrapWidth) break;
          lastFit = space;
          space = text.find(' ', space + 1);
        }
        if (lastFit != std::string_view::npos) cut = lastFit;
      }
      const float w = Width(text.substr(lineStart, cut - lineStart), style);
      lines.push_back({lineStart, cut - lineStart, w});
      widest = std::max(widest, w);
      if (cut >= end) break;
      lineStart = cut + 1;
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
  return {widest, float(lines.size()) * LineHeight(style)};
}

eng::Vec2 GuiTextLayout::Measure(std::string_view text, const GuiTextStyle& style) {
  return Layout(text, style, scratch_);
}

void GuiTextLayout::Draw(eng::DrawList& list, int view, std::string_view text, const std::vector<Line>& lines,
                         eng::Vec2 size, const GuiTextStyle& style, float scale, eng::Rgba color, eng::Vec2 centre,
                         int layer, float depth) {
  size = size * scale;
  const float height = style.size * scale;
  const float lineHeight = lines.empty() ? 0 : size.y / float(lines.size());
  float y = centre.y + size.y / 2 - lineHeight / 2;
  float x = centre.x;
  if (style.align == eng::TextAlign::Left) x -= size.x / 2;
  if (style.align == eng::TextAlign::Right) x += size.x / 2;
  eng::Rgba rimColor = style.outline;
  rimColor.a = uint8_t(float(rimColor.a) * float(color.a) / 255.0f);
  for (const Line& line : lines) {
    const std::string_view part = text.substr(line.begin, line.length);
    if (rimColor.a > 0) {
      const float o = height * 0.06f;
      const eng::DrawStyle rim{rimColor, layer, depth + 0.001f};
      for (eng::Vec2 d : {eng::Vec2{o, 0}, eng::Vec2{-o, 0}, eng::Vec2{0, o}, eng::Vec2{0, -o}})
        list.Text(view, part, {x + d.x, y + d.y}, height, style.align, rim);
    }
    list.Text(view, part, {x, y}, height, style.align, {color, layer, depth});
    y -= lineHeight;
  }
}

}  // namespace quarn
