#pragma once
#include <array>
#include <string>

#include "engine/base/NameId.hpp"

namespace quarn {

struct DrawContext;
class TileMap;

// The dim wall behind the tower's tiles: backdrop bricks in every cell (three seeded variants), the
// background pieces a section placed in its cells (windows, torches, banners...) once each, and the
// wall carried on above the topmost section so the start of a run shows stone, not a void.
class BackgroundDrawer {
 public:
  std::string Backdrop;  // the recipe of a plain wall cell; empty: no backdrop
  bool Enabled = true;

  void BeginFrame(const DrawContext& ctx);
  void DrawSection(const DrawContext& ctx, const TileMap& map, int firstRow, int lastRow);
  // The rows above `top`, the highest section seen, up to the view's top edge.
  void DrawAbove(const DrawContext& ctx, const TileMap& top);

 private:
  void Cell(const DrawContext& ctx, int section, int x, int y, float cx, float cy, float w, float h) const;

  std::array<int, 3> sprites_{-1, -1, -1};
  int bank_ = -1;
  eng::NameId wallName_;
};

}  // namespace quarn
