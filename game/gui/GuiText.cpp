/*
 * Holds a string with its style and hands both to the painter's text layout, scaling and tinting a
 * copy so the stored style stays in unscaled units.
 */
#include "game/gui/GuiText.hpp"

#include <cmath>

#include "engine/object/SceneObject.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiTextLayout.hpp"

namespace quarn {

void GuiText::SetText(const std::string& text) {
  ++writes_;
  if (text != text_) text_ = text;
}

eng::Vec2 GuiText::TextSize(GuiTextLayout& layout) const {
  return layout.Measure(text_, style_);
}

void GuiText::Draw(GuiPainter& painter, int view, float depth) {
  if (text_.empty()) return;
  const eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 p = t.Position();
  const float scale = std::abs(t.LossyScale().y);
  eng::TextStyle style = style_;  // plain values: copying allocates nothing
  // The lengths follow the vertical scale together, so outline and wrapping keep their proportion
  // to the letters.
  style.size *= scale;
  style.outline *= scale;
  style.wrapWidth *= scale;
  style.color = Tinted();
  // The outline fades with the text: 255 at a text alpha of 128 becomes 128.
  style.outlineColor.a = uint8_t(float(style.outlineColor.a) * float(style.color.a) / 255.0f);
  painter.Text().Draw(painter.List(), view, text_, style, {p.x, p.y}, painter.Layer(), depth);
}

void GuiText::Describe(eng::TypeBuilder<GuiText>& t) {
  t.Name("GuiText").Base<GuiGraphic>();
}

}  // namespace quarn
