/*
 * Matches the bomb button to the heroine's bombs in every frame: it is up while she has one and
 * the store item view is closed. The button's own active flag serves as the state, so the
 * sequences start only on a change.
 */
#include "game/screens/ItemsView.hpp"

#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/screens/BombButton.hpp"

namespace quarn {

void ItemsView::OnFrame() {
  GuiView::OnFrame();
  if (!Game::HasInstance() || !Game::Instance().Ready()) return;
  BombButton* button = BombsButton.Get();
  if (!button) return;
  const Digger* heroine = Game::Instance().Digger.Get();
  const int bombs = heroine ? heroine->Bombs : 0;
  const GuiView* store = Gui::HasInstance() ? Gui::Views().Get("InGameStoreItemView") : nullptr;
  eng::SceneObject& object = button->Owner();
  if (bombs <= 0 || (store && store->Visible())) {
    // The button stays active until the outro ends, so without the second test the outro would
    // start afresh each frame.
    if (object.ActiveSelf() && !IsPlayingSequence("Outro")) {
      if (Visible() && HasSequence("Outro"))
        Play("Outro", [this] {
          if (BombButton* b = BombsButton.Get()) b->Owner().SetActive(false);
        });
      else
        object.SetActive(false);
    }
  } else if (!object.ActiveSelf()) {
    object.SetActive(true);
    if (Visible() && HasSequence("Intro")) Play("Intro");
  }
  // A single bomb needs no number; the badge appears from two on.
  if (eng::SceneObject* badge = Counter.Get()) badge->SetActive(bombs > 1);
}

void ItemsView::Describe(eng::TypeBuilder<ItemsView>& t) {
  t.Name("ItemsView").Base<GuiView>();
  t.Field("BombsButton", &ItemsView::BombsButton);
  t.Field("Counter", &ItemsView::Counter);
}

}  // namespace quarn
