#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;

// The pause button of a run, which also takes the back button while it is on screen. It pauses into
// the pause screen; without that screen loaded the button is not shown.
class PauseButtonView : public eng::ComponentOf<PauseButtonView, GuiView> {
 public:
  eng::Ref<GuiButton> PauseButton;

  void OnPause();
  bool HandlesMenuButton() override { return Visible(); }
  bool OnMenuButton() override;

  void OnStart() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<PauseButtonView>& t);
};

}  // namespace quarn
