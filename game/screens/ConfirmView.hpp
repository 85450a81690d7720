#pragma once
#include <functional>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;

// A yes-or-no question (leave the game, restart the run). Opens with the focus on No; No and the
// back key close it; Yes runs its action and closes it. The exit question saves the game as it opens.
class ConfirmView : public eng::ComponentOf<ConfirmView, GuiView> {
 public:
  enum class Kind { Exit = 0, Restart = 1 };
  eng::Ref<GuiButton> YesButton, NoButton;
  Kind Question = Kind::Exit;

  void ShowAnimated() override;
  bool HandlesMenuButton() override { return Visible() && !Hiding(); }
  bool OnMenuButton() override;

  static void Describe(eng::TypeBuilder<ConfirmView>& t);

 protected:
  // The buttons are bound once the builder has set the fields.
  void OnStart() override;

 private:
  void Yes();
};

}  // namespace quarn
