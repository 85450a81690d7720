/*
 * Measures the source's text with the GUI painter's text renderer and writes that size plus the
 * padding to the plate. The plate keeps its last size while the source, its text, the plate or the
 * GUI is absent.
 */
#include "game/gui/TextBounds.hpp"

#include "game/gui/Gui.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

void TextBounds::OnLateFrame() {
  TextSource* source = Text.Get();
  GuiPanel* plate = Target.Get();
  if (!source || !plate || !Gui::HasInstance()) return;
  if (GuiText* text = source->Target())
    plate->Size = text->TextSize(Gui::Instance().Painter().Text()) + Padding;
}

void TextBounds::Describe(eng::TypeBuilder<TextBounds>& t) {
  t.Name("TextBounds").Base<eng::Component>();
  t.Field("text", &TextBounds::Text);
  t.Field("target", &TextBounds::Target);
  t.Field("padding", &TextBounds::Padding);
}

}  // namespace quarn
