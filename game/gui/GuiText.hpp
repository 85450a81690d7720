#pragma once
#include <string>
#include <vector>

#include "game/gui/GuiGraphic.hpp"
#include "game/gui/GuiTextLayout.hpp"

namespace quarn {

// A text of the GUI (what a text source writes into): the shown string and how it is set. The layout
// is kept until the text or the style changes, so an unchanged text costs no measuring.
class GuiText : public eng::ComponentOf<GuiText, GuiGraphic> {
 public:
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  int Writes() const { return writes_; }

  GuiTextStyle& Style() { return style_; }
  const GuiTextStyle& Style() const { return style_; }
  void SetAlignment(eng::TextAlign align);
  void SetFont(const std::string& font);
  void MarkLayoutDirty() { laidOut_ = false; }

  // The laid-out block in world units (unscaled), measured through the painter's layout.
  eng::Vec2 TextSize(GuiTextLayout& layout);

  void Draw(GuiPainter& painter, int view, float depth) override;

  static void Describe(eng::TypeBuilder<GuiText>& t);

 private:
  std::string text_;
  GuiTextStyle style_;
  std::vector<GuiTextLayout::Line> lines_;
  eng::Vec2 size_;
  bool laidOut_ = false;
  int writes_ = 0;
};

}  // namespace quarn
