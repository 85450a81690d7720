#pragma once
#include <string>

#include "engine/base/Vec.hpp"
#include "game/effects/IObjectDrawer.hpp"

namespace quarn {

class StoreCube;
class TileDrawer;
class ObjectLooks;

// Reward cubes (store, power-up, gift): the cube as a tile, then the item it holds from the icon
// objects under its icon parent. A store cube's item floats and bobs above its pedestal, with the price
// badge (a firefly and the number) on its face and the item's name over or under it while she stands
// next to it; a refused blow bumps it the way its "not enough" clip moves and flushes it red.
class RewardCubeDrawer final : public IObjectDrawer {
 public:
  RewardCubeDrawer(TileDrawer& tiles, ObjectLooks& looks) : tiles_(tiles), looks_(looks) {}

  // The art drawn beside the price; empty: the number alone.
  std::string BadgeIcon;

  void Draw(const DrawContext& ctx, WorldObject& wo, const TileMap* map, const ObjectLook& look) override;

  // Text height of badges and names in tiles: 18 px on a 540-pixel-wide phone showing nine columns.
  static constexpr float TextHeight = 0.3f;

 private:
  void DrawIcons(const DrawContext& ctx, const WorldObject& wo, eng::Vec2 offset, float lift);
  void DrawBadge(const DrawContext& ctx, const StoreCube& cube, eng::Vec2 at, bool refused);
  void DrawName(const DrawContext& ctx, const StoreCube& cube, eng::Vec2 at);

  TileDrawer& tiles_;
  ObjectLooks& looks_;
  std::string name_;  // scratch for the item's title, kept to avoid allocating
};

}  // namespace quarn
