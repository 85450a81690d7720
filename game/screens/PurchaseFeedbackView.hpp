#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/screens/NoticeView.hpp"

namespace quarn {

// Confirms a purchase from the store that went through; OK (or the back key) closes it. A purchase
// that failed is told by the store-processing overlay.
class PurchaseFeedbackView : public eng::ComponentOf<PurchaseFeedbackView, NoticeView> {
 public:
  eng::Ref<GuiButton> OkButton;

  static void Describe(eng::TypeBuilder<PurchaseFeedbackView>& t);

 protected:
  GuiButton* CloseButton() const override { return OkButton.Get(); }
};

}  // namespace quarn
