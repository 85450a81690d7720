/*
 * Runs a yes-or-no dialog whose Question decides whether Yes quits the engine or restarts the run.
 * OnStart binds the buttons, and every answer closes the dialog through HideAnimated.
 */
#include "game/screens/ConfirmView.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

void ConfirmView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* b = YesButton.Get()) b->Click = [this] { Yes(); };
  if (GuiButton* b = NoButton.Get()) b->Click = [this] { HideAnimated(); };
}

void ConfirmView::ShowAnimated() {
  GuiView::ShowAnimated();
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(NoButton.Get(), false);
  // Saving on opening means the progress is already handed over before Yes can quit.
  if (Question == Kind::Exit) SaveGame::Instance().Save(true);
}

void ConfirmView::Yes() {
  HideAnimated();
  if (Question == Kind::Exit) {
    Owner().GetEngine().Quit();
    return;
  }
  // Both views are hidden and the clock resumed before Restart, so the new run does not begin
  // behind a menu or with time stopped.
  if (GuiView* pause = Gui::HasInstance() ? Gui::Views().Get("PauseView") : nullptr) pause->Hide();
  if (GuiView* missions = Gui::HasInstance() ? Gui::Views().Get("MissionsView") : nullptr) missions->Hide();
  GameTime::Resume();
  if (Game::HasInstance()) Game::Instance().Restart(false);
}

bool ConfirmView::OnMenuButton() {
  HideAnimated();
  return true;
}

void ConfirmView::Describe(eng::TypeBuilder<ConfirmView>& t) {
  t.Name("ConfirmView").Base<GuiView>();
  t.Field("YesButton", &ConfirmView::YesButton);
  t.Field("NoButton", &ConfirmView::NoButton);
}

}  // namespace quarn
