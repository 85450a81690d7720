#pragma once
#include "game/gui/GuiView.hpp"

namespace quarn {

// A view whose object starts inactive but must be set up at once (so it can be animated the first
// time it is shown): its screen calls Init() from its own set-up.
class InitGuiView : public eng::ComponentOf<InitGuiView, GuiView> {
 public:
  static void Describe(eng::TypeBuilder<InitGuiView>& t) { t.Name("InitGuiView").Base<GuiView>(); }
};

}  // namespace quarn
