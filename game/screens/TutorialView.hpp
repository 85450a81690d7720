#pragma once
#include "game/gui/GuiView.hpp"

namespace quarn {

// The tutorial's hint card: one child per swipe hint ("SwipeUp", "SwipeDown", "SwipeRight",
// "SwipeLeft"), each brought up by the sequence of the same name. Only the hint being played shows.
class TutorialView : public eng::ComponentOf<TutorialView, GuiView> {
 public:
  static constexpr const char* Hints[] = {"SwipeUp", "SwipeDown", "SwipeRight", "SwipeLeft"};

  void Show() override;
  static void Describe(eng::TypeBuilder<TutorialView>& t);
};

}  // namespace quarn
