/*
 * Switches one offer button between its video face and its heart-price face by activating one
 * container and deactivating the other, so a button reused for a later offer keeps nothing of its
 * earlier face.
 */
#include "game/screens/SaveMeButton.hpp"

#include "engine/object/TypeInfo.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

void SaveMeButton::ConfigureAd() {
  if (eng::SceneObject* ad = AdContainer.Get()) ad->SetActive(true);
  if (eng::SceneObject* hearts = HeartsContainer.Get()) hearts->SetActive(false);
}

// The cost is only displayed here; SaveMeView works out the charge again when the player pays.
void SaveMeButton::ConfigureHearts(int cost) {
  if (eng::SceneObject* ad = AdContainer.Get()) ad->SetActive(false);
  if (eng::SceneObject* hearts = HeartsContainer.Get()) hearts->SetActive(true);
  if (TextSource* text = HeartsText.Get()) text->SetInteger("C", cost);
}

void SaveMeButton::Describe(eng::TypeBuilder<SaveMeButton>& t) {
  t.Name("SaveMeButton").Base<GuiButton>();
  t.Field("AdContainer", &SaveMeButton::AdContainer);
  t.Field("HeartsContainer", &SaveMeButton::HeartsContainer);
  t.Field("HeartsText", &SaveMeButton::HeartsText);
}

}  // namespace quarn
