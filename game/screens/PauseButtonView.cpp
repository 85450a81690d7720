#include "game/screens/PauseButtonView.hpp"

#include "game/core/Game.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"

namespace quarn {

namespace {
GuiView* ViewNamed(const char* name) {
  return Gui::HasInstance() ? Gui::Views().Get(name) : nullptr;
}
}  // namespace

void PauseButtonView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* b = PauseButton.Get()) b->Click = [this] { OnPause(); };
}

void PauseButtonView::OnFrame() {
  GuiView::OnFrame();
  if (GuiButton* b = PauseButton.Get()) b->Owner().SetActive(ViewNamed("PauseView") != nullptr);
}

void PauseButtonView::OnPause() {
  GuiView* pause = ViewNamed("PauseView");
  if (!pause) return;
  if (Game::HasInstance()) Game::Instance().HideInGameButtons();
  pause->ShowAnimated();
  if (GuiView* missions = ViewNamed("MissionsView")) missions->ShowAnimated();
  GameTime::Pause();
  if (Game::HasInstance()) Game::Instance().UpdateMusicAndSFX();
}

bool PauseButtonView::OnMenuButton() {
  if (Visible() && !Hiding()) OnPause();
  return true;
}

void PauseButtonView::Describe(eng::TypeBuilder<PauseButtonView>& t) {
  t.Name("PauseButtonView").Base<GuiView>();
  t.Field("PauseButton", &PauseButtonView::PauseButton);
}

}  // namespace quarn
