#include "game/screens/PurchaseFeedbackView.hpp"

#include "engine/object/TypeInfo.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"

namespace quarn {

void PurchaseFeedbackView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* b = OkButton.Get()) b->Click = [this] { HideAnimated(); };
}

void PurchaseFeedbackView::ShowAnimated() {
  GuiView::ShowAnimated();
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(OkButton.Get(), false);
}

bool PurchaseFeedbackView::OnMenuButton() {
  HideAnimated();
  return true;
}

void PurchaseFeedbackView::Describe(eng::TypeBuilder<PurchaseFeedbackView>& t) {
  t.Name("PurchaseFeedbackView").Base<GuiView>();
  t.Field("OkButton", &PurchaseFeedbackView::OkButton);
}

}  // namespace quarn
