#include "game/gui/GuiText.hpp"

#include <cmath>

#include "engine/object/SceneObject.hpp"
#include "game/gui/GuiPainter.hpp"

namespace quarn {

void GuiText::SetText(const std::string& text) {
  ++writes_;
  if (text == text_) return;
  text_ = text;
  laidOut_ = false;
}

void GuiText::SetAlignment(eng::TextAlign align) {
  style_.align = align;
}

void GuiText::SetFont(const std::string& font) {
  if (font == style_.font) return;
  style_.font = font;
  laidOut_ = false;
}

eng::Vec2 GuiText::TextSize(GuiTextLayout& layout) {
  if (!laidOut_) {
    size_ = layout.Layout(text_, style_, lines_);
    laidOut_ = true;
  }
  return size_;
}

void GuiText::Draw(GuiPainter& painter, int view, float depth) {
  if (text_.empty()) return;
  const eng::Vec2 size = TextSize(painter.Text());
  const eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 p = t.Position();
  const float scale = std::abs(t.LossyScale().y);
  painter.Text().Draw(painter.List(), view, text_, lines_, size, style_, scale, Tinted(), {p.x, p.y},
                      painter.Layer(), depth);
}

void GuiText::Describe(eng::TypeBuilder<GuiText>& t) {
  t.Name("GuiText").Base<GuiGraphic>();
}

}  // namespace quarn
