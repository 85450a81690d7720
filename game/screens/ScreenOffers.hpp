#pragma once
#include <functional>

#include "engine/coro/Routine.hpp"

namespace quarn {

// The offer and result screens as the heroine's death sees them: the save-me offer and the lose
// screen, found in the GUI root's registry. An absent screen offers nothing: no continue, and a
// final death restarts the run at once.
class ScreenOffers {
 public:
  using Callback = std::function<void()>;

  static bool CanSave();
  static eng::Routine ShowSaveMe(Callback saved, Callback notSaved);
  static bool ShowLoseView();
  // The mission results after a final death, when they have something to present.
  static bool LoseMissionsShouldShow();
  static eng::Routine ShowLoseMissions();
};

}  // namespace quarn
