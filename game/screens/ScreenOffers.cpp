/*
 * Looks up the offer and result views by name on every call and forwards to them. Nothing is
 * cached, so a view that is loaded or removed between calls is noticed, and a missing GUI root
 * counts as a missing view.
 */
#include "game/screens/ScreenOffers.hpp"

#include "game/gui/Gui.hpp"
#include "game/screens/LoseMissionsView.hpp"
#include "game/screens/LoseView.hpp"
#include "game/screens/SaveMeView.hpp"

namespace quarn {

namespace {
template <class T>
T* Find(const char* name) {
  return Gui::HasInstance() ? Gui::Views().Get<T>(name) : nullptr;
}
}  // namespace

bool ScreenOffers::CanSave() {
  const SaveMeView* view = Find<SaveMeView>("SaveMeView");
  return view && view->CanSave();
}

eng::Routine ScreenOffers::ShowSaveMe(Callback saved, Callback notSaved) {
  SaveMeView* view = Find<SaveMeView>("SaveMeView");
  if (!view) {
    // The caller still gets an answer without a view: notSaved runs before the routine ends, so
    // the death can go on.
    notSaved();
    co_return;
  }
  co_await view->ShowRoutine(std::move(saved), std::move(notSaved));
}

bool ScreenOffers::ShowLoseView() {
  LoseView* view = Find<LoseView>("LoseView");
  if (!view) return false;
  view->ShowAnimated();
  return true;
}

bool ScreenOffers::LoseMissionsShouldShow() {
  return Find<LoseMissionsView>("LoseMissionsView") && LoseMissionsView::ShouldShow();
}

eng::Routine ScreenOffers::ShowLoseMissions() {
  if (LoseMissionsView* view = Find<LoseMissionsView>("LoseMissionsView"))
    co_await view->ShowAnimatedRoutine();
}

}  // namespace quarn
