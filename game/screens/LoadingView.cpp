/*
 * Each animated show runs the base show first, then stops and replays "Loading" from its start.
 */
#include "game/screens/LoadingView.hpp"

namespace quarn {

void LoadingView::ShowAnimated() {
  GuiView::ShowAnimated();
  StopSingle("Loading");
  PlaySingle("Loading");
}

void LoadingView::Describe(eng::TypeBuilder<LoadingView>& t) {
  t.Name("LoadingView").Base<GuiView>();
}

}  // namespace quarn
