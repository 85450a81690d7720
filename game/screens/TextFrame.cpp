/*
 * Measures from MaxSize on every fit, so a short text that follows a long one grows back. Only a
 * changed string triggers a new fit; after changing Size, MaxSize or MinSize, call Fit directly.
 */
#include "game/screens/TextFrame.hpp"

#include "engine/object/SceneObject.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiText.hpp"

namespace quarn {

void TextFrame::Fit() {
  GuiText* text = Owner().Get<GuiText>();
  if (!text || !Gui::HasInstance()) return;
  eng::TextStyle style = text->Style();
  style.size = MaxSize;
  text->Style().size = Gui::Instance().Painter().Text().FitSize(text->Text(), style, Size, MinSize);
  fitted_ = text->Text();
  done_ = true;
}

void TextFrame::OnLateFrame() {
  // An empty text equals the initial fitted_, so done_ is what gets it fitted once.
  if (const GuiText* text = Owner().Get<GuiText>(); text && (!done_ || text->Text() != fitted_)) Fit();
}

void TextFrame::Describe(eng::TypeBuilder<TextFrame>& t) {
  t.Name("TextFrame").Base<eng::Component>();
  t.Field("Size", &TextFrame::Size);
  t.Field("MaxSize", &TextFrame::MaxSize);
  t.Field("MinSize", &TextFrame::MinSize);
}

}  // namespace quarn
