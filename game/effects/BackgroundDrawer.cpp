#include "game/effects/BackgroundDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "game/effects/CellHash.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/world/TileMap.hpp"

namespace quarn {

void BackgroundDrawer::BeginFrame(const DrawContext& ctx) {
  if (bank_ == ctx.bank && sprites_[0] >= 0) return;
  bank_ = ctx.bank;
  wallName_ = eng::NameId(Backdrop);
  for (int i = 0; i < 3; ++i) sprites_[size_t(i)] = Backdrop.empty() ? -1 : ctx.Find(Backdrop, i);
}

void BackgroundDrawer::Cell(const DrawContext& ctx, int section, int x, int y, float cx, float cy, float w,
                            float h) const {
  const int variant = int(CellHash(section, x, y, 7) % 3u);
  const int id = sprites_[size_t(variant)] >= 0 ? sprites_[size_t(variant)] : sprites_[0];
  ctx.Sprite(id, {cx, cy}, {w, h}, DrawLayer::Background, 0);
}

void BackgroundDrawer::DrawSection(const DrawContext& ctx, const TileMap& map, int first, int last) {
  const eng::Vec3 origin = map.Owner().GetTransform().Position();
  if (Enabled && sprites_[0] >= 0)
    for (int y = first; y <= last; ++y)
      for (int x = 0; x < map.Columns; ++x) {
        const eng::Vec3 c = origin + map.LocalPosition({map.Index, x, y});
        Cell(ctx, map.Index, x, y, c.x, c.y, map.TileWidth, map.TileHeight);
      }
  if (map.BackgroundMatrix.size() != size_t(map.Columns) * size_t(map.Rows)) return;
  std::array<uint32_t, 64> seen{};
  size_t count = 0;
  for (int x = 0; x < map.Columns; ++x)
    for (int y = first; y <= last; ++y) {
      const eng::SceneObject* piece = map.BackgroundMatrix[size_t(x * map.Rows + y)].Get();
      if (!piece || !piece->ActiveInTree() || piece->NameKey() == wallName_) continue;
      if (piece->Parent() != &map.Owner()) continue;  // the marker of cells a feature covers
      const uint32_t id = piece->InstanceId();
      if (std::find(seen.begin(), seen.begin() + long(count), id) != seen.begin() + long(count)) continue;
      if (count < seen.size()) seen[count++] = id;
      const int sprite = ctx.Find(piece->Name());
      if (sprite < 0) continue;
      const eng::Vec3 p = piece->GetTransform().Position();
      const eng::Vec3 sc = piece->GetTransform().LossyScale();
      ctx.Sprite(sprite, {p.x, p.y}, {std::abs(sc.x), std::abs(sc.y)}, DrawLayer::Background, -0.5f);
    }
}

void BackgroundDrawer::DrawAbove(const DrawContext& ctx, const TileMap& top) {
  if (!Enabled || sprites_[0] < 0) return;
  const eng::Vec3 origin = top.Owner().GetTransform().Position();
  const eng::Vec3 first = origin + top.LocalPosition({top.Index, 0, 0});
  // Rows -1, -2, ... over the section's first row, as far as the camera sees.
  for (int y = -1; first.y - float(y) * top.TileHeight - top.TileHeight * 0.5f <= ctx.top; --y)
    for (int x = 0; x < top.Columns; ++x) {
      const eng::Vec3 c = origin + top.LocalPosition({top.Index, x, y});
      Cell(ctx, top.Index, x, y, c.x, c.y, top.TileWidth, top.TileHeight);
    }
}

}  // namespace quarn
