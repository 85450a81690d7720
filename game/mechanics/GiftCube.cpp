/*
 * Picks a gift name once at start, shows its icon, and passes that same name to the game link when
 * the digger breaks the cube.
 */
#include "game/mechanics/GiftCube.hpp"

#include "engine/base/Log.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/MechanicsLinks.hpp"
#include "game/mechanics/RewardIcon.hpp"

namespace quarn {

void GiftCube::OnStart() {
  // Without a heroine there is no link and Gift stays empty; past the empty check below, link is
  // therefore never null.
  DiggerGameLink* link = MechanicsLinks::GameLink();
  Gift = link ? link->ChooseGift() : std::string();
  if (Gift.empty()) {
    eng::Log::Warning("GiftCube: no gift to hand out", this);
    return;
  }
  if (!RewardIcon::Show(link->GetItem(Gift), IconParent.Get(), IconScale))
    eng::Log::Warning("GiftCube: no icon for " + Gift, this);
}

void GiftCube::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject*) {
  Digger* digger = MechanicsLinks::AsDigger(hitter);
  if (!digger) return;
  // Breaking comes before the gift check, so a cube without a gift still breaks.
  if (quarn::Breakable* b = Breakable.Get()) b->Break(direction, hitter);
  if (Gift.empty()) {
    eng::Log::Warning("GiftCube: broken with no gift in it", this);
    return;
  }
  digger->GameLink().RedeemGift(Gift);
}

void GiftCube::Describe(eng::TypeBuilder<GiftCube>& t) {
  t.Name("GiftCube").Base<WorldObject>();
  t.Field("IconParent", &GiftCube::IconParent);
  t.Field("IconScale", &GiftCube::IconScale);
  t.Runtime("Gift", &GiftCube::Gift);
}

}  // namespace quarn
