/*
 * Decides the cards once per Show, after the base call; a hint without a matching child is
 * skipped.
 */
#include "game/screens/TutorialView.hpp"

#include "engine/object/SceneObject.hpp"

namespace quarn {

void TutorialView::Show() {
  GuiView::Show();
  for (const char* hint : Hints)
    if (eng::SceneObject* card = Owner().Child(hint)) card->SetActive(IsPlayingSequence(hint));
}

void TutorialView::Describe(eng::TypeBuilder<TutorialView>& t) {
  t.Name("TutorialView").Base<GuiView>();
}

}  // namespace quarn
