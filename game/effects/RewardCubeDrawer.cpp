/*
 * Draws a reward cube in layers: the tile through TileDrawer, then the icons, then, for a store
 * cube, the price badge and the item's name. Draw works out one offset from the refusal clip and
 * hands it to all of these steps, so cube, icon, badge and name move together. Power-up and gift
 * cubes take the same path with no offset, no lift and a white tint, and stop after the icons.
 */
#include "game/effects/RewardCubeDrawer.hpp"

#include <cctype>
#include <cmath>

#include "engine/anim/ClipPlayer.hpp"
#include "game/effects/CellHash.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/ObjectLook.hpp"
#include "game/effects/ObjectLooks.hpp"
#include "game/effects/TileDrawer.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/GiftCube.hpp"
#include "game/mechanics/MechanicsLinks.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/mechanics/StoreCube.hpp"

namespace quarn {

namespace {
// A store cube's item hovers this far (in cube heights) over the cube's centre, bobbing by kIconBob.
constexpr float kStoreIconLift = 0.24f;
constexpr float kIconBob = 0.03f;
constexpr eng::Rgba kRefusedTint{255, 120, 110, 255};
constexpr eng::Rgba kBadgeBack{26, 23, 33, 210};
constexpr eng::Rgba kPriceColor{240, 192, 76, 255};
constexpr eng::Rgba kRefusedPrice{230, 80, 70, 255};

// The clip of a refused blow that is playing, or null.
const eng::ClipPlayer* Refusal(const StoreCube& cube) {
  // The "up" clip is tested first, so it wins if both are playing. A clip that is unset or has
  // stopped is passed over.
  for (const eng::Ref<eng::ClipPlayer>* r : {&cube.NotEnoughUpSequence, &cube.NotEnoughDownSequence})
    if (const eng::ClipPlayer* p = r->Get(); p && p->IsPlaying()) return p;
  return nullptr;
}
}  // namespace

void RewardCubeDrawer::Draw(const DrawContext& ctx, WorldObject& wo, const TileMap* map,
                            const ObjectLook& look) {
  const auto* store = dynamic_cast<const StoreCube*>(&wo);
  const eng::ClipPlayer* refusal = store ? Refusal(*store) : nullptr;
  eng::Vec2 offset{};
  if (refusal) {
    // The clip moves its own object; the cube follows it, and shivers while it plays.
    const eng::Vec3 bump = refusal->Owner().GetTransform().LocalPosition();
    // The sideways shiver is at most 0.04 units; 70 radians per unit of clip time is about 11
    // swings. The vertical part is the clip object's local y, so the clip's own curve sets the
    // bump.
    offset = {0.04f * std::sin(refusal->Time() * 70.0f), bump.y};
  }
  tiles_.DrawShifted(ctx, wo, map, look, offset, refusal ? kRefusedTint : eng::Rgba{255, 255, 255, 255});
  DrawIcons(ctx, wo, offset, store ? kStoreIconLift : 0.0f);
  if (!store) return;
  const eng::Vec3 p = wo.Owner().GetTransform().Position();
  const eng::Vec2 at{p.x + offset.x, p.y + offset.y};
  if (const eng::SceneObject* price = store->CostContainer.Get(); price && price->ActiveSelf())
    DrawBadge(ctx, *store, at, refusal != nullptr);
  DrawName(ctx, *store, at);
}

void RewardCubeDrawer::DrawIcons(const DrawContext& ctx, const WorldObject& wo, eng::Vec2 offset,
                                 float lift) {
  const eng::SceneObject* parent = nullptr;
  if (const auto* store = dynamic_cast<const StoreCube*>(&wo))
    parent = store->IconParent.Get();
  else if (const auto* powerUp = dynamic_cast<const PowerUpCube*>(&wo))
    parent = powerUp->IconParent.Get();
  else if (const auto* gift = dynamic_cast<const GiftCube*>(&wo))
    parent = gift->IconParent.Get();
  // The parent is tested through its whole tree, so for the children below their own ActiveSelf is
  // enough.
  if (!parent || !parent->ActiveInTree()) return;
  const eng::Vec3 cubeScale = wo.Owner().GetTransform().LossyScale();
  const Coord c = wo.Coord;
  for (const eng::SceneObject* icon : parent->Children()) {
    if (icon->Dead() || !icon->ActiveSelf()) continue;
    const ObjectLook& look = looks_.Of(*icon, ctx);
    if (look.kind == DrawnAs::Hidden) continue;
    const eng::Vec3 p = icon->GetTransform().Position();
    const eng::Vec3 s = icon->GetTransform().LossyScale();
    eng::Vec2 at{p.x + offset.x, p.y + offset.y};
    if (lift > 0) {
      // The cell's hash gives a fixed phase from 0 to 6.27, nearly a full turn in radians, so
      // neighbouring items bob out of step and keep their phase from frame to frame.
      const float phase = float(CellHash(c.Section, c.x, c.y, 5) % 628u) / 100.0f;
      // For a cube of scale 1 the item moves between 0.21 and 0.27 above its own position. The
      // absolute value keeps the lift upward on a cube that is mirrored vertically.
      at.y += (lift + kIconBob * std::sin(ctx.now * 2.2f + phase)) * std::abs(cubeScale.y);
    }
    ctx.Sprite(look.base[0], at, {std::abs(s.x), std::abs(s.y)}, DrawLayer::Loose, 0.1f);
  }
}

void RewardCubeDrawer::DrawBadge(const DrawContext& ctx, const StoreCube& cube, eng::Vec2 at, bool refused) {
  const float h = TextHeight;
  const eng::Vec2 centre{at.x, at.y - 0.3f};
  // Estimates 0.55 of the text height per character, plus 0.3 for the icon: three characters at
  // height 0.3 give 0.3 + 0.165 * 3 = 0.795.
  const float width = 0.3f + 0.55f * h * float(cube.CostText.size());
  // Depths 0.3, 0.2 and 0.1 stack the plate, the icon and the number, as a larger depth draws
  // first.
  ctx.list->FillRect(ctx.view, centre, {width + 0.08f, h + 0.06f},
                     eng::DrawStyle{kBadgeBack, DrawLayer::Loose, 0.3f});
  const float left = centre.x - width * 0.5f;
  if (!BadgeIcon.empty())
    ctx.Sprite(ctx.Find(BadgeIcon), {left + 0.13f, centre.y}, {0.32f, 0.32f}, DrawLayer::Loose, 0.2f);
  ctx.list->Text(ctx.view, cube.CostText, {left + 0.28f, centre.y}, h, eng::TextAlign::Left,
                 eng::DrawStyle{refused ? kRefusedPrice : kPriceColor, DrawLayer::Loose, 0.1f});
}

// While she stands directly above or below the cube, the item's title shows on the other side of it.
void RewardCubeDrawer::DrawName(const DrawContext& ctx, const StoreCube& cube, eng::Vec2 at) {
  const ItemDef* item = cube.Item();
  const WorldObject* heroine = MechanicsLinks::TheDigger();
  if (!item || !heroine) return;
  const Coord c = cube.Coord, h = heroine->Coord;
  // Same section, same column and exactly one row apart; a diagonal or sideways neighbour shows no
  // name.
  if (h.Section != c.Section || h.x != c.x || std::abs(h.y - c.y) != 1) return;
  const bool above = h.y < c.y;  // rows grow downwards
  // "BombX3" reads "Bomb X3", "HardBoots" "Hard Boots": words where the case or a digit changes.
  name_.clear();
  const std::string& raw = item->Name();
  for (size_t i = 0; i < raw.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(raw[i]);
    // A space goes in where an upper-case letter follows a lower-case one: in "BombX3" that is
    // before the X, while the 3 is added as it is. The casts to unsigned char are needed because
    // the cctype functions are undefined for negative values.
    if (i > 0 && std::isupper(ch) && std::islower(static_cast<unsigned char>(raw[i - 1]))) name_ += ' ';
    name_ += raw[i];
  }
  const float th = TextHeight;
  // World y grows upwards while rows grow downwards, so with her in the row above, the name goes
  // 0.8 below the centre, clear of her.
  const eng::Vec2 centre{at.x, at.y + (above ? -0.8f : 0.8f)};
  const float width = 0.55f * th * float(name_.size()) + 0.2f;
  ctx.list->FillRect(ctx.view, centre, {width, th + 0.1f},
                     eng::DrawStyle{kBadgeBack, DrawLayer::Particles, 0.1f});
  ctx.list->Text(ctx.view, name_, centre, th, eng::TextAlign::Center,
                 eng::DrawStyle{{245, 240, 230, 255}, DrawLayer::Particles, 0});
}

}  // namespace quarn
