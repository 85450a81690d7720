/*
 * Draws a world object as a base tile and then dresses its four sides with joints, edges and
 * ornaments chosen from its neighbours. Variants and ornaments are picked by hashing the cell, so
 * a tile looks the same in each frame without storing the choice.
 */
#include "game/effects/TileDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "game/effects/CellHash.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/FlashState.hpp"
#include "game/effects/ObjectLook.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/TileParts.hpp"
#include "game/world/TileSide.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void TileDrawer::DrawShifted(const DrawContext& ctx, const WorldObject& wo, const TileMap* map,
                             const ObjectLook& look, eng::Vec2 offset, eng::Rgba tint) {
  const eng::SceneObject& o = wo.Owner();
  const eng::Vec3 p = o.GetTransform().Position();
  const eng::Vec3 s = o.GetTransform().LossyScale();
  const eng::Vec2 at{p.x + offset.x, p.y + offset.y}, scale{std::abs(s.x), std::abs(s.y)};
  const Coord c = wo.Coord;
  Paint paint;
  paint.tint = tint;
  ApplyMaterial(ctx, o, paint);
  // Kept between 1 and 4, so the modulo below never divides by zero.
  const int variants = std::max(1, std::min(look.variants, 4));
  const int variant = int(CellHash(c.Section, c.x, c.y, 1) % uint32_t(variants));
  ctx.Sprite(look.base[size_t(variant)], at, scale, DrawLayer::Tiles, 0, paint);
  // A broken tile (still in its flash) no longer has neighbours to dress against.
  if (!map || wo.Broken() || (look.side[0] < 0 && look.joint[0] < 0 && look.ornament[0] < 0)) return;
  const TileMap::Around around = map->GetTilesAround(c);
  const WorldObject* next[4] = {around.Top, around.Right, around.Down, around.Left};
  // Top, right, down, left: `next`, `bits` and the look's side arrays share this order, so one
  // index serves them all.
  constexpr TileSide bits[4] = {TileSide::Top, TileSide::Right, TileSide::Down, TileSide::Left};
  const TileParts* parts = nullptr;
  // Stops at the first reference that still resolves; `parts` stays null if none does.
  for (const eng::Ref<TileParts>& ref : wo.TileParts)
    if ((parts = ref.Get())) break;
  for (size_t k = 0; k < 4; ++k) {
    const bool same = SameMaterial(wo, next[k], map);
    if (same && look.joint[k] >= 0) ctx.Sprite(look.joint[k], at, scale, DrawLayer::Tiles, -0.1f, paint);
    // A side gets either a joint, toward the same material, or an edge, toward anything else or
    // nothing. The smaller depths place both over the base, and ornaments over them.
    if (!same && look.side[k] >= 0) ctx.Sprite(look.side[k], at, scale, DrawLayer::Tiles, -0.1f, paint);
    const uint32_t chance = k == 0 ? 40u : 12u;  // moss and cobwebs gather on top
    const bool open = parts ? Any(parts->InitialEmptySides() & bits[k]) : !next[k];
    // An open side passes about 40 times in 100 on top and 12 elsewhere. Adding the side's index
    // to the salt makes each side roll separately.
    if (open && look.ornament[k] >= 0 && CellHash(c.Section, c.x, c.y, 11 + uint32_t(k)) % 100u < chance)
      ctx.Sprite(look.ornament[k], at, scale, DrawLayer::Tiles, -0.2f, paint);
  }
}

bool TileDrawer::SameMaterial(const WorldObject& a, const WorldObject* b, const TileMap* map) {
  if (!b || b->Broken()) return false;
  // Without a template id on both sides there is nothing to match, so the owners' name keys are
  // compared instead.
  if (a.TemplateId.empty() || b->TemplateId.empty()) return a.Owner().NameKey() == b->Owner().NameKey();
  return map ? map->Matches(a.TemplateId, b->TemplateId) : a.TemplateId == b->TemplateId;
}

}  // namespace quarn
