#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;

// Tells the player that the game services are switched off on this device; back (or the back key)
// closes it.
class GameCenterDisabledView : public eng::ComponentOf<GameCenterDisabledView, GuiView> {
 public:
  eng::Ref<GuiButton> BackButton;

  void ShowAnimated() override;
  bool HandlesMenuButton() override { return Visible() && !Hiding(); }
  bool OnMenuButton() override;

  static void Describe(eng::TypeBuilder<GameCenterDisabledView>& t);

 protected:
  void OnStart() override;
};

}  // namespace quarn
