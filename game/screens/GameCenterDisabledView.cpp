#include "game/screens/GameCenterDisabledView.hpp"

#include "engine/object/TypeInfo.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"

namespace quarn {

void GameCenterDisabledView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* b = BackButton.Get()) b->Click = [this] { HideAnimated(); };
}

void GameCenterDisabledView::ShowAnimated() {
  GuiView::ShowAnimated();
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(BackButton.Get(), false);
}

bool GameCenterDisabledView::OnMenuButton() {
  HideAnimated();
  return true;
}

void GameCenterDisabledView::Describe(eng::TypeBuilder<GameCenterDisabledView>& t) {
  t.Name("GameCenterDisabledView").Base<GuiView>();
  t.Field("BackButton", &GameCenterDisabledView::BackButton);
}

}  // namespace quarn
