#pragma once
#include "engine/base/Vec.hpp"
#include "game/effects/IObjectDrawer.hpp"

namespace quarn {

class ThwompCube;

// A crusher piston, drawn whole from its base: the base block (shivering and flushing red while it
// trembles before a launch), and while the head is out, the arm as one unbroken rod of segments from the
// base to the head, then the head turned to face the way it strikes. The head and the arm's pieces are
// not drawn on their own: they hold cells a step behind the moving head, the rod follows the head.
class CrusherDrawer final : public IObjectDrawer {
 public:
  void Draw(const DrawContext& ctx, WorldObject& wo, const TileMap* map, const ObjectLook& look) override;

 private:
  void Prepare(const DrawContext& ctx);
  void DrawArm(const DrawContext& ctx, eng::Vec2 from, eng::Vec2 to, float roll) const;

  int bank_ = -1;
  int arm_ = -1;
  int head_ = -1;
};

}  // namespace quarn
