/*
 * Shows the combo count at a point in the world, plays its animation once and hides again,
 * starting over when another combo arrives.
 */
#include "game/screens/ComboView.hpp"

#include "game/gui/GuiTrack.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

void ComboView::NotifyCombo(int count, eng::Vec3 worldPosition) {
  Show();
  if (GuiTrack* track = ComboTextParent.Get()) {
    track->Point = worldPosition;
    track->JumpToTarget();
  }
  if (TextSource* text = ComboText.Get()) text->SetInteger("n", count);
  // A flash still running has to stop first, or its closing Hide would cut the new one short.
  if (flash_.Running()) StopRoutine(flash_);
  flash_ = StartRoutine(Flash());
}

eng::Routine ComboView::Flash() {
  co_await PlayInRoutine("Combo");
  if (GuiTrack* track = ComboTextParent.Get()) track->Point = {};
  Hide();
}

void ComboView::Describe(eng::TypeBuilder<ComboView>& t) {
  t.Name("ComboView").Base<GuiView>();
  t.Field("ComboTextParent", &ComboView::ComboTextParent);
  t.Field("ComboText", &ComboView::ComboText);
}

}  // namespace quarn
