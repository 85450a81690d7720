#pragma once
#include <string>

#include "engine/text/TextStyle.hpp"
#include "game/gui/GuiGraphic.hpp"

namespace quarn {

class GuiTextLayout;

// A text of the GUI (what a text source writes into): the shown string and its style, with sizes in
// world units. The object's position is the text's anchor: where a left-aligned text starts, a centred
// one has its middle and a right-aligned one ends. The object's scale scales the text.
class GuiText : public eng::ComponentOf<GuiText, GuiGraphic> {
 public:
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  // How often a text was written (an unchanged write counts too).
  int Writes() const { return writes_; }

  eng::TextStyle& Style() { return style_; }
  const eng::TextStyle& Style() const { return style_; }
  void SetAlignment(eng::TextAlign align) { style_.align = align; }

  // The laid-out block in world units, unscaled.
  eng::Vec2 TextSize(GuiTextLayout& layout) const;

  void Draw(GuiPainter& painter, int view, float depth) override;

  static void Describe(eng::TypeBuilder<GuiText>& t);

 private:
  std::string text_;
  eng::TextStyle style_{0, 0.5f, {255, 255, 255, 255}, 0, {0, 0, 0, 255}, eng::TextAlign::Center};
  int writes_ = 0;
};

}  // namespace quarn
