/*
 * Passes text measuring and drawing to the engine, measuring at the pixel scale the painter last
 * set.
 */
#include "game/gui/GuiTextLayout.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/text/FontRegistry.hpp"
#include "engine/text/TextLayouter.hpp"

namespace quarn {

eng::Vec2 GuiTextLayout::Measure(std::string_view text, const eng::TextStyle& style) {
  if (text.empty()) return {};
  const eng::TextBox box = engine_.Text().Measure(text, style, pixelsPerUnit_);
  return {box.width, box.height};
}

float GuiTextLayout::FitSize(std::string_view text, eng::TextStyle style, eng::Vec2 box, float minSize) {
  const float start = style.size;
  // Shrinks by a tenth per try, such as 1, 0.9, 0.81, until both width and height fit.
  for (float size = start; size > minSize; size *= 0.9f) {
    style.size = size;
    const eng::Vec2 m = Measure(text, style);
    if (m.x <= box.x && m.y <= box.y) return size;
  }
  // Returned unmeasured, so the text may still overflow the box. A start at or below minSize also
  // ends here.
  return minSize;
}

void GuiTextLayout::Draw(eng::DrawList& list, int view, std::string_view text, const eng::TextStyle& style,
                         eng::Vec2 anchor, int layer, float depth) {
  if (!text.empty()) list.Text(view, text, anchor, style, layer, depth);
}

eng::FontId GuiTextLayout::FontFor(std::string_view language) {
  return engine_.Fonts().ForLanguage(language);
}

}  // namespace quarn
