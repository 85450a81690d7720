/*
 * Turns an object's name and tower bank into a cached look. Of answers from the cache when it can;
 * on a miss it follows the alias, gathers the sprites, lets KindOf choose the drawer and stores
 * the result. The first object seen with a name therefore decides for later ones of that name and
 * bank, whatever components they carry. Aliases and hidden names feed into a look, so changing
 * them empties the cache.
 */
#include "game/effects/ObjectLooks.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/enemies/Thwomp.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/GiftCube.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void ObjectLooks::Alias(const std::string& objectName, const std::string& recipe) {
  aliases_[eng::NameId(objectName).Id()] = recipe;
  looks_.clear();
}

void ObjectLooks::SetHidden(std::vector<std::string> names) {
  hidden_ = std::move(names);
  looks_.clear();
}

// The first match wins, so the order matters: a heroine is drawn even when her name is hidden. The
// side sprites must already be filled in, since the tile test reads them.
DrawnAs ObjectLooks::KindOf(const eng::SceneObject& o, const ObjectLook& look,
                            const std::string& name) const {
  if (o.Get<Digger>() || o.Get<HeroineLook>()) return DrawnAs::Heroine;
  if (std::find(hidden_.begin(), hidden_.end(), name) != hidden_.end()) return DrawnAs::Hidden;
  if (o.Get<StoreCube>() || o.Get<PowerUpCube>() || o.Get<GiftCube>()) return DrawnAs::RewardCube;
  // A crusher is drawn whole from its base; its head and arm pieces follow it.
  if (o.Get<ThwompCube>()) return DrawnAs::Crusher;
  // Hides the crusher's other pieces, looking no further up than the direct parent.
  if (o.Get<Thwomp>() || (o.Parent() && o.Parent()->Get<Thwomp>())) return DrawnAs::Hidden;
  const WorldObject* wo = o.Get<WorldObject>();
  bool border = false;
  if (wo && borderIds_)
    for (const std::string& id : *borderIds_) border = border || (!id.empty() && id == wo->TemplateId);
  if ((wo && wo->Hermetic) || border || look.side[0] >= 0) return DrawnAs::Tile;
  if (o.Get<Movable>()) return DrawnAs::Creature;
  return DrawnAs::Loose;
}

const ObjectLook& ObjectLooks::Of(const eng::SceneObject& o, const DrawContext& ctx) {
  // The bank takes the low byte, so it must stay below 256: name id 5 with bank 2 gives 5 * 256 +
  // 2 = 1282.
  const uint64_t key = (uint64_t(o.NameKey().Id()) << 8) | uint64_t(ctx.bank);
  if (auto it = looks_.find(key); it != looks_.end()) return it->second;
  auto alias = aliases_.find(o.NameKey().Id());
  const std::string& name = alias != aliases_.end() ? alias->second : o.Name();
  ObjectLook look;
  look.variants = ctx.art->VariantCount(name);
  for (int k = 0; k < 4; ++k) {
    look.side[size_t(k)] = ctx.Find(name + ".Side", k);
    look.joint[size_t(k)] = ctx.Find(name + ".Joint", k);
    look.ornament[size_t(k)] = ctx.Find(name + ".Ornament", k);
  }
  look.kind = KindOf(o, look, name);
  if (const WorldObject* wo = o.Get<WorldObject>(); wo && borderIds_)
    for (const std::string& id : *borderIds_)
      look.border = look.border || (!id.empty() && id == wo->TemplateId);
  if (look.variants == 0 && look.kind != DrawnAs::Hidden && look.kind != DrawnAs::Heroine) {
    look.missing = true;
    eng::Log::Warning("No art recipe for \"" + name + "\"; it is drawn as the placeholder", &o);
  }
  // Slots past the last variant repeat it: two variants fill the slots as 0, 1, 1, 1. A negative
  // lookup result becomes sprite 0, so a base index is never negative.
  for (int i = 0; i < 4; ++i)
    look.base[size_t(i)] = std::max(0, ctx.Find(name, std::min(i, std::max(0, look.variants - 1))));
  look.leg = ctx.Find(name + ".Leg", 0);
  // References into an unordered_map survive later insertions, but not the clearing done by Alias,
  // SetHidden or Forget.
  return looks_.emplace(key, look).first->second;
}

}  // namespace quarn
