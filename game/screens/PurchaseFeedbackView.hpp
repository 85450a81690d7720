#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;

// Confirms a purchase from the store that went through; OK (or the back key) closes it. A purchase
// that failed is told by the store-processing overlay.
class PurchaseFeedbackView : public eng::ComponentOf<PurchaseFeedbackView, GuiView> {
 public:
  eng::Ref<GuiButton> OkButton;

  void ShowAnimated() override;
  bool HandlesMenuButton() override { return Visible() && !Hiding(); }
  bool OnMenuButton() override;

  static void Describe(eng::TypeBuilder<PurchaseFeedbackView>& t);

 protected:
  void OnStart() override;
};

}  // namespace quarn
