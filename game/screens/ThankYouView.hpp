#pragma once
#include "game/gui/GuiView.hpp"

namespace quarn {

// Thanks the player for rating the game; it stays until the heroine moves off her tile.
class ThankYouView : public eng::ComponentOf<ThankYouView, GuiView> {
 public:
  void ShowAnimated() override;

  static void Describe(eng::TypeBuilder<ThankYouView>& t);

 private:
  eng::Routine HideWhenHeroineMoves();
  eng::RoutineHandle routine_;
};

}  // namespace quarn
