#pragma once
#include "game/gui/GuiView.hpp"

namespace quarn {

// The indicator shown while level loading has to hold the game; its "Loading" loop restarts with
// every show. It is hidden with the ordinary animated hide.
class LoadingView : public eng::ComponentOf<LoadingView, GuiView> {
 public:
  void ShowAnimated() override;
  static void Describe(eng::TypeBuilder<LoadingView>& t);
};

}  // namespace quarn
