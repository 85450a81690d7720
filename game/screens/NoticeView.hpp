#pragma once
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;

// A notice with one button that closes it: shown animated with the focus on that button; the button
// and the back key hide it animated.
class NoticeView : public eng::ComponentOf<NoticeView, GuiView> {
 public:
  void ShowAnimated() override;
  bool HandlesMenuButton() override { return Visible() && !Hiding(); }
  bool OnMenuButton() override;

  static void Describe(eng::TypeBuilder<NoticeView>& t);

 protected:
  // The notice's own button (named as each notice's content names it).
  virtual GuiButton* CloseButton() const { return nullptr; }
  void OnStart() override;
};

}  // namespace quarn
