/*
 * Sends the on-screen button and the menu key through the same Pause, which opens the PauseView
 * from the GUI registry only when CanPause allows it.
 */
#include "game/screens/PauseButtonView.hpp"

#include "engine/object/TypeInfo.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/screens/PauseView.hpp"

namespace quarn {

void PauseButtonView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* b = PauseButton.Get()) b->Click = [this] { Pause(); };
}

void PauseButtonView::Pause() {
  PauseView* pause = Gui::HasInstance() ? Gui::Views().Get<PauseView>("PauseView") : nullptr;
  if (pause && PauseView::CanPause()) pause->Open();
}

bool PauseButtonView::HandlesMenuButton() {
  PauseView* pause = Gui::HasInstance() ? Gui::Views().Get<PauseView>("PauseView") : nullptr;
  // An already visible pause screen makes this view decline the key, so one press cannot open it
  // again.
  return pause && !pause->Visible() && PauseView::CanPause();
}

bool PauseButtonView::OnMenuButton() {
  Pause();
  return true;
}

void PauseButtonView::Describe(eng::TypeBuilder<PauseButtonView>& t) {
  t.Name("PauseButtonView").Base<GuiView>();
  t.Field("PauseButton", &PauseButtonView::PauseButton);
}

}  // namespace quarn
