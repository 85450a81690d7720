#pragma once

namespace quarn {

struct DrawContext;
struct ObjectLook;
class TileMap;
class WorldObject;

// Draws one kind of world object. The world view picks the drawer by the object's look and calls it
// once per camera for every object in view; `map` is the object's section (null outside the tower).
class IObjectDrawer {
 public:
  virtual ~IObjectDrawer() = default;
  virtual void Draw(const DrawContext& ctx, WorldObject& wo, const TileMap* map, const ObjectLook& look) = 0;
};

}  // namespace quarn
