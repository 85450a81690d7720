#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/screens/NoticeView.hpp"

namespace quarn {

// Tells the player that the game services are switched off on this device; back (or the back key)
// closes it.
class GameCenterDisabledView : public eng::ComponentOf<GameCenterDisabledView, NoticeView> {
 public:
  eng::Ref<GuiButton> BackButton;

  static void Describe(eng::TypeBuilder<GameCenterDisabledView>& t);

 protected:
  GuiButton* CloseButton() const override { return BackButton.Get(); }
};

}  // namespace quarn
