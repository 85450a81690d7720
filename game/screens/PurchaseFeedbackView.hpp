#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

// A thank-you after a purchase; OK or the back key closes it.
class PurchaseFeedbackView : public eng::ComponentOf<PurchaseFeedbackView, GuiView> {
 public:
  eng::Ref<GuiButton> OkButton;

  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }

  static void Describe(eng::TypeBuilder<PurchaseFeedbackView>& t);

 protected:
  void Setup() override;

 private:
  bool built_ = false;
};

}  // namespace quarn
