/*
 * Closes through HideAnimated from both the button and the menu key; a subclass supplies the
 * button through CloseButton.
 */
#include "game/screens/NoticeView.hpp"

#include "engine/object/TypeInfo.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"

namespace quarn {

void NoticeView::OnStart() {
  GuiView::OnStart();
  // Without a button of its own the notice gets no handler here, and the menu key still closes it.
  if (GuiButton* b = CloseButton()) b->Click = [this] { HideAnimated(); };
}

void NoticeView::ShowAnimated() {
  GuiView::ShowAnimated();
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(CloseButton(), false);
}

bool NoticeView::OnMenuButton() {
  HideAnimated();
  return true;
}

void NoticeView::Describe(eng::TypeBuilder<NoticeView>& t) {
  t.Name("NoticeView").Base<GuiView>();
}

}  // namespace quarn
