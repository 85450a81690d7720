#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;

// The in-run pause button. It also takes the back key and the controller's menu button during a run
// (the GUI asks it when no focused view answers), so Esc pauses.
class PauseButtonView : public eng::ComponentOf<PauseButtonView, GuiView> {
 public:
  eng::Ref<GuiButton> PauseButton;

  void Pause();
  bool HandlesMenuButton() override;
  bool OnMenuButton() override;

  static void Describe(eng::TypeBuilder<PauseButtonView>& t);

 protected:
  // The buttons are bound once the builder has set the fields.
  void OnStart() override;
};

}  // namespace quarn
