/*
 * Watches the heroine's tile once a frame from a routine and hides the view at the first
 * difference.
 */
#include "game/screens/ThankYouView.hpp"

#include "engine/coro/Awaitables.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/core/Game.hpp"
#include "game/mechanics/Digger.hpp"

namespace quarn {

namespace {
const Digger* Heroine() {
  return Game::HasInstance() ? Game::Instance().Digger.Get() : nullptr;
}
}  // namespace

void ThankYouView::ShowAnimated() {
  GuiView::ShowAnimated();
  // Showing the view again keeps the running watcher and its start tile.
  if (!routine_.Running()) routine_ = StartRoutine(HideWhenHeroineMoves());
}

eng::Routine ThankYouView::HideWhenHeroineMoves() {
  const Digger* heroine = Heroine();
  // Without a heroine the start is Coord::None, so one appearing later on a real tile also closes
  // the view.
  const Coord start = heroine ? heroine->Coord : Coord::None;
  while (Visible()) {
    heroine = Heroine();
    if (heroine && !(heroine->Coord == start)) {
      HideAnimated();
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

void ThankYouView::Describe(eng::TypeBuilder<ThankYouView>& t) {
  t.Name("ThankYouView").Base<GuiView>();
}

}  // namespace quarn
