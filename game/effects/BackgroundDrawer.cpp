/*
 * Draws the wall behind the tiles, section by section. BeginFrame has to run first, since it
 * resolves the names and sprite ids the other calls use. DrawSection places the background pieces
 * first, collecting the rectangles of see-through ones, and then fills the remaining cells with
 * wall. DrawAbove continues the same wall past the section's first row.
 */
#include "game/effects/BackgroundDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "game/effects/CellHash.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/world/TileMap.hpp"

namespace quarn {

namespace {
constexpr int kTallestFeature = 3;  // rows: a feature outside the seen rows may still reach into them
}

void BackgroundDrawer::BeginFrame(const DrawContext& ctx) {
  // Comparing with the last list seen means the name keys are rebuilt only when the list changes.
  if (seeThroughFrom_ != SeeThrough) {
    seeThroughFrom_ = SeeThrough;
    seeThroughNames_.clear();
    for (const std::string& name : SeeThrough) seeThroughNames_.emplace_back(name);
  }
  // Sprite ids belong to one bank, so another bank forces a new lookup. While the first sprite is
  // missing, the lookup is repeated every frame.
  if (bank_ == ctx.bank && sprites_[0] >= 0) return;
  bank_ = ctx.bank;
  wallName_ = eng::NameId(Backdrop);
  for (int i = 0; i < 3; ++i) sprites_[size_t(i)] = Backdrop.empty() ? -1 : ctx.Find(Backdrop, i);
}

bool BackgroundDrawer::SeesThrough(const eng::NameId& name) const {
  return std::find(seeThroughNames_.begin(), seeThroughNames_.end(), name) != seeThroughNames_.end();
}

bool BackgroundDrawer::UnderPane(float x, float y) const {
  for (size_t i = 0; i < paneCount_; ++i) {
    const Pane& p = panes_[i];
    // The edges are excluded, so a cell whose centre lies exactly on a border still gets its wall.
    if (x > p.left && x < p.right && y > p.bottom && y < p.top) return true;
  }
  return false;
}

void BackgroundDrawer::Cell(const DrawContext& ctx, int section, int x, int y, float cx, float cy, float w,
                            float h, eng::Rgba tint) const {
  // The choice depends only on the cell, so a brick keeps its look from frame to frame. A variant
  // the bank lacks falls back to the first.
  const int variant = int(CellHash(section, x, y, 7) % 3u);
  const int id = sprites_[size_t(variant)] >= 0 ? sprites_[size_t(variant)] : sprites_[0];
  Paint paint;
  paint.tint = tint;
  ctx.Sprite(id, {cx, cy}, {w, h}, DrawLayer::Background, 0, paint);
}

void BackgroundDrawer::DrawSection(const DrawContext& ctx, const TileMap& map, int first, int last,
                                   eng::Rgba tint) {
  // Panes belong to one section. They must be emptied here and filled by Features before the cell
  // loop tests them. Pieces are drawn even when the backdrop is off.
  paneCount_ = 0;
  Features(ctx, map, first, last, tint);
  if (!Enabled || sprites_[0] < 0) return;
  const eng::Vec3 origin = map.Owner().GetTransform().Position();
  for (int y = first; y <= last; ++y)
    for (int x = 0; x < map.Columns; ++x) {
      const eng::Vec3 c = origin + map.LocalPosition({map.Index, x, y});
      if (paneCount_ > 0 && UnderPane(c.x, c.y)) continue;
      Cell(ctx, map.Index, x, y, c.x, c.y, map.TileWidth, map.TileHeight, tint);
    }
}

// The pieces a section placed, once each, noting the rectangles of the see-through ones.
void BackgroundDrawer::Features(const DrawContext& ctx, const TileMap& map, int first, int last,
                                eng::Rgba tint) {
  // The lookup below needs one entry per cell; a matrix of another size is skipped whole.
  if (map.BackgroundMatrix.size() != size_t(map.Columns) * size_t(map.Rows)) return;
  // For seen rows 10 to 20 this searches 7 to 23, cut to the rows the map has.
  const int from = std::max(0, first - kTallestFeature), to = std::min(map.Rows - 1, last + kTallestFeature);
  std::array<uint32_t, 64> seen{};
  size_t count = 0;
  Paint paint;
  paint.tint = tint;
  for (int x = 0; x < map.Columns; ++x)
    for (int y = from; y <= to; ++y) {
      // The matrix is stored column by column: with 16 rows, cell (3, 1) is entry 3 * 16 + 1 = 49.
      const eng::SceneObject* piece = map.BackgroundMatrix[size_t(x * map.Rows + y)].Get();
      // A piece named like the backdrop is plain wall, which Cell already draws.
      if (!piece || !piece->ActiveInTree() || piece->NameKey() == wallName_) continue;
      if (piece->Parent() != &map.Owner()) continue;  // the marker of cells a feature covers
      const uint32_t id = piece->InstanceId();
      // A piece turns up once per cell it covers. The fixed array avoids allocating; once it holds
      // 64 ids, further pieces are drawn but not remembered.
      if (std::find(seen.begin(), seen.begin() + long(count), id) != seen.begin() + long(count)) continue;
      if (count < seen.size()) seen[count++] = id;
      const int sprite = ctx.Find(piece->Name());
      if (sprite < 0) continue;
      const eng::Vec3 p = piece->GetTransform().Position();
      const eng::Vec3 sc = piece->GetTransform().LossyScale();
      const float w = std::abs(sc.x), h = std::abs(sc.y);
      if (paneCount_ < panes_.size() && SeesThrough(piece->NameKey())) {
        const eng::Vec2 size = ctx.art->Sprite(sprite).size;
        const float hw = size.x * w / 2, hh = size.y * h / 2;
        // A 1 by 2 sprite at scale 1 centred on (3, -1) gives x from 2.5 to 3.5 and y from -2 to
        // 0.
        panes_[paneCount_++] = {p.x - hw, p.x + hw, p.y - hh, p.y + hh};
      }
      ctx.Sprite(sprite, {p.x, p.y}, {w, h}, DrawLayer::Background, -0.5f, paint);
    }
}

void BackgroundDrawer::DrawAbove(const DrawContext& ctx, const TileMap& top, eng::Rgba tint) {
  if (!Enabled || sprites_[0] < 0) return;
  const eng::Vec3 origin = top.Owner().GetTransform().Position();
  const eng::Vec3 first = origin + top.LocalPosition({top.Index, 0, 0});
  // Rows -1, -2, ... over the section's first row, as far as the camera sees.
  for (int y = -1; first.y - float(y) * top.TileHeight - top.TileHeight * 0.5f <= ctx.top; --y)
    for (int x = 0; x < top.Columns; ++x) {
      const eng::Vec3 c = origin + top.LocalPosition({top.Index, x, y});
      Cell(ctx, top.Index, x, y, c.x, c.y, top.TileWidth, top.TileHeight, tint);
    }
}

}  // namespace quarn
