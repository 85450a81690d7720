#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/base/NameId.hpp"
#include "engine/render/Rgba.hpp"

namespace quarn {

struct DrawContext;
class TileMap;

// The dim wall behind the tower's tiles: backdrop bricks in every cell (three seeded variants), the
// background pieces a section placed in its cells (windows, torches, banners...) once each, and the
// wall carried on above the topmost section so the start of a run shows stone, not a void. Each
// section's wall takes its level's tint. Windows are see-through: no backdrop is drawn under them, so
// the sky behind the tower shows through their panes.
class BackgroundDrawer {
 public:
  std::string Backdrop;  // the recipe of a plain wall cell; empty: no backdrop
  bool Enabled = true;
  std::vector<std::string> SeeThrough;  // pieces whose panes show the sky

  void BeginFrame(const DrawContext& ctx);
  void DrawSection(const DrawContext& ctx, const TileMap& map, int firstRow, int lastRow,
                   eng::Rgba tint = {255, 255, 255, 255});
  // The rows above `top`, the highest section seen, up to the view's top edge.
  void DrawAbove(const DrawContext& ctx, const TileMap& top, eng::Rgba tint = {255, 255, 255, 255});

 private:
  struct Pane {
    float left, right, bottom, top;
  };
  void Cell(const DrawContext& ctx, int section, int x, int y, float cx, float cy, float w, float h,
            eng::Rgba tint) const;
  bool SeesThrough(const eng::NameId& name) const;
  bool UnderPane(float x, float y) const;
  void Features(const DrawContext& ctx, const TileMap& map, int first, int last, eng::Rgba tint);

  std::array<int, 3> sprites_{-1, -1, -1};
  int bank_ = -1;
  eng::NameId wallName_;
  std::vector<eng::NameId> seeThroughNames_;
  std::vector<std::string> seeThroughFrom_;
  std::array<Pane, 16> panes_{};
  size_t paneCount_ = 0;
};

}  // namespace quarn
