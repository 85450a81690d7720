/*
 * Fills a heart pack button from one pack record and keeps a copy of it in Pack; the price text
 * comes from the purchaser by product id, not from the record.
 */
#include "game/screens/SaveMePackButtonOLD.hpp"

#include "engine/object/TypeInfo.hpp"
#include "game/gui/TextSource.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/SaveMePackIAP.hpp"

namespace quarn {

void SaveMePackButtonOLD::Setup(const SaveMePackOLD& pack) {
  Pack = pack;
  if (TextSource* t = SaveMeCount.Get()) t->SetInteger("c", pack.Size);
  if (TextSource* t = Price.Get())
    t->SetString("c", Purchaser::Instance().ProductPrice(SaveMePackIAP(pack).ProductId()));
  if (TextSource* t = Discount.Get()) {
    t->SetInteger("discount", pack.Discount);
    // The badge is the parent of the discount text, so a discount of 0 hides both together.
    if (eng::SceneObject* badge = t->Owner().Parent()) badge->SetActive(pack.Discount != 0);
  }
}

void SaveMePackButtonOLD::Describe(eng::TypeBuilder<SaveMePackButtonOLD>& t) {
  t.Name("SaveMePackButtonOLD").Base<GuiButton>();
  t.Field("SaveMeCount", &SaveMePackButtonOLD::SaveMeCount);
  t.Field("Price", &SaveMePackButtonOLD::Price);
  t.Field("Discount", &SaveMePackButtonOLD::Discount);
}

}  // namespace quarn
