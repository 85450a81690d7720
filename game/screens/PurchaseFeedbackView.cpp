/*
 * Registers the type with its OK button; the closing behaviour comes from NoticeView through
 * CloseButton.
 */
#include "game/screens/PurchaseFeedbackView.hpp"

#include "engine/object/TypeInfo.hpp"

namespace quarn {

void PurchaseFeedbackView::Describe(eng::TypeBuilder<PurchaseFeedbackView>& t) {
  t.Name("PurchaseFeedbackView").Base<NoticeView>();
  t.Field("OkButton", &PurchaseFeedbackView::OkButton);
}

}  // namespace quarn
