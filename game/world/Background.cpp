/*
 * Fills a section's background cell by cell: Setup tries a feature that spans several cells and
 * otherwise puts down a wall piece. Initialize must run first, since it sizes the scratch that
 * MeasureEmpty fills and Fits reads, and WarmUpPool stocks the pool that Place draws from. A
 * feature's copy sits in the slot of its top-left cell; the other covered cells hold a
 * placeholder, which keeps walls out and tells Free that there is nothing to hand back.
 */
#include "game/world/Background.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/Game.hpp"
#include "game/world/Pool.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {

const std::string& KeyOf(const eng::Ref<eng::SceneObject>& o) {
  static const std::string none;
  return o ? o->Name() : none;
}

// The section a normalised coordinate lies in, found along the chain of placed sections.
TileMap* MapOf(const TileMap& from, Coord c) {
  if (c.Section < 0) return nullptr;
  if (from.Index == c.Section) return const_cast<TileMap*>(&from);
  if (World::HasInstance())
    if (TileMap* m = World::Instance().GetSection(c.Section)) return m;
  // With sections 3, 4 and 6 in the chain, a search from 3 for 5 runs forward to 6, back to 4, and
  // ends with null because the index does not match.
  const TileMap* m = &from;
  while (m && m->Index < c.Section) m = m->NextMap.Get();
  while (m && m->Index > c.Section) m = m->PreviousMap.Get();
  return m && m->Index == c.Section ? const_cast<TileMap*>(m) : nullptr;
}

}  // namespace

const std::string& BackgroundFeature::Name() const {
  return KeyOf(Object);
}

void Background::Initialize() {
  maxRows_ = maxColumns_ = 0;
  for (const BackgroundFeature& f : Features) {
    maxRows_ = std::max(maxRows_, f.Rows);
    maxColumns_ = std::max(maxColumns_, f.Columns);
  }
  emptyRowsPerColumn_.assign(size_t(maxColumns_), 0);
  fitFeatures_.clear();
  fitFeatures_.reserve(Features.size());
  // Any live object will do as the marker of covered cells; the game controller's is the one at hand.
  if (!placeHolder_) placeHolder_ = Game::HasInstance() ? &Game::Instance().Owner() : &Owner();
}

void Background::WarmUpPool() {
  if (!Pool::HasInstance()) return;
  Pool& pool = Pool::Instance();
  // A key the pool already holds is left alone, so calling this again adds no second batch for it.
  if (Wall && !pool.ContainsKey(WallKey)) pool.WarmUp(WallKey, *Wall.Get(), PoolSize);
  for (const BackgroundFeature& f : Features)
    if (f.Object && !pool.ContainsKey(f.Name())) pool.WarmUp(f.Name(), *f.Object.Get(), f.PoolSize);
}

Coord Background::Setup(TileMap& map, Coord cell, Coord lastFeature) {
  if (!SetupFeature(map, cell, lastFeature)) SetupWall(map, cell);
  return lastFeature;
}

void Background::Free(TileMap& map, Coord cell) {
  TileMap* section = MapOf(map, cell);
  if (!section) {
    eng::Log::Error("Trying to free background tile from deleted section", this);
    return;
  }
  eng::Ref<eng::SceneObject>& slot = section->BackgroundAt(cell.x, cell.y);
  eng::SceneObject* piece = slot.Get();
  // The placeholder is a live object with a use of its own, so it must not go into the pool.
  if (piece && piece != placeHolder_.Get() && Pool::HasInstance()) Pool::Instance().Free(piece);
  slot = nullptr;
}

void Background::SetupWall(TileMap& map, Coord coord) {
  if (map.BackgroundAt(coord.x, coord.y)) return;
  if (eng::SceneObject* piece = Place(map, coord, Wall.Get(), WallKey))
    map.BackgroundAt(coord.x, coord.y) = piece;
}

eng::SceneObject* Background::Place(TileMap& map, Coord coord, eng::SceneObject* tmpl, const std::string& key,
                                    eng::Vec2 offset) {
  if (!tmpl) {
    eng::Log::Error("Background.Setup called with null go", this);
    return nullptr;
  }
  TileMap* section = MapOf(map, coord);
  if (!section) {
    eng::Log::Error("Background.Setup called with invalid section", this);
    return nullptr;
  }
  if (!Pool::HasInstance()) return nullptr;
  eng::SceneObject* copy = Pool::Instance().Alloc(key);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->SetParent(&section->Owner(), false);
  const eng::Vec3 cell = section->LocalPosition(coord);
  eng::Transform& t = copy->GetTransform();
  // Only x and y come from the cell; the piece keeps its own z.
  t.SetLocalPosition({cell.x + offset.x, cell.y + offset.y, t.LocalPosition().z});
  return copy;
}

bool Background::IsBorder(Coord coord) const {
  if (!World::HasInstance()) return false;
  const WorldObject* tile = World::Instance().GetTile(coord);
  if (!tile) return false;
  const auto& ids = World::Instance().BorderIds();
  return std::find(ids.begin(), ids.end(), tile->TemplateId) != ids.end();
}

bool Background::IsEmpty(Coord coord) const {
  if (!World::HasInstance()) return false;
  World& world = World::Instance();
  TileMap* section = world.GetSection(coord.Section);
  if (!section) return false;
  const WorldObject* tile = section->TileAt(coord.x, coord.y);
  // A tile that is neither hermetic nor a border leaves the cell free, as the background may lie
  // behind it.
  if (tile && (tile->Hermetic || IsBorder(coord))) return false;
  return !section->BackgroundAt(coord.x, coord.y);
}

// Entry c becomes the number of rows, counted from coord down, in which columns 0 to c are all
// free. With two rows and three columns, where only column 1 of row 1 is taken, row 0 sets 1, 1, 1
// and row 1 raises just the first entry: 2, 1, 1. So a feature one column wide and two rows high
// fits, and one of two by two does not.
void Background::MeasureEmpty(Coord coord) {
  std::fill(emptyRowsPerColumn_.begin(), emptyRowsPerColumn_.end(), 0);
  if (!World::HasInstance()) return;
  World& world = World::Instance();
  for (int r = 0; r < maxRows_; ++r)
    for (int c = 0; c < maxColumns_; ++c) {
      const Coord cell = world.NormalizeCoord(coord + Coord{c, r});
      if (cell.Section < 0 || !IsEmpty(cell)) break;
      if (emptyRowsPerColumn_[size_t(c)] == r) emptyRowsPerColumn_[size_t(c)] = r + 1;
    }
}

bool Background::Fits(const TileMap& map, const BackgroundFeature& f, Coord coord) const {
  if (map.IsLoadingSection && !f.UseWhenLoading) return false;
  // One entry answers for the whole rectangle, because it already covers the columns to its left.
  if (f.Columns > maxColumns_ || emptyRowsPerColumn_[size_t(f.Columns - 1)] < f.Rows) return false;
  const World& world = World::Instance();
  auto border = [&](int dx, int dy) { return IsBorder(world.NormalizeCoord(coord + Coord{dx, dy})); };
  for (int r = 0; r < f.Rows; ++r) {
    if (Has(f.AlignmentType, AlignmentType::Left) && !border(-1, r)) return false;
    if (Has(f.AlignmentType, AlignmentType::Right) && !border(f.Columns, r)) return false;
  }
  for (int c = 0; c < f.Columns; ++c) {
    if (Has(f.AlignmentType, AlignmentType::Bottom) && !border(c, f.Rows)) return false;
    if (Has(f.AlignmentType, AlignmentType::Top) && !border(c, -1)) return false;
  }
  return true;
}

// Draws by weight times area. Two features of weight 1, sized 1 by 1 and 2 by 3, total 7; a draw
// of 3 leaves 2 after the first and -4 after the second, which is chosen. The list must not be
// empty.
const BackgroundFeature* Background::Choose() {
  float total = 0;
  for (const BackgroundFeature* f : fitFeatures_) total += f->Weight * float(f->Columns * f->Rows);
  float r = Owner().GetEngine().SharedRandom().Range(0.0f, total);
  for (const BackgroundFeature* f : fitFeatures_) {
    r -= f->Weight * float(f->Columns * f->Rows);
    if (r <= 0) return f;
  }
  // Reached only if rounding leaves r just above zero.
  return fitFeatures_.back();
}

bool Background::SetupFeature(TileMap& map, Coord coord, Coord& lastFeature) {
  if (coord.Section == 0 || Features.empty() || !World::HasInstance()) return false;
  World& world = World::Instance();
  bool roll = true;
  if (lastFeature.Section >= 0 && world.GetSection(lastFeature.Section)) {
    // Measured from the last feature's bottom-right cell. If that is (4, 6) in the same section,
    // cell (5, 6) is too close, (6, 6) may roll, and a cell in row 11 or below needs no roll at
    // all.
    const Coord d = coord - lastFeature;
    if (d.y <= 0 && d.x < 2) return false;
    roll = d.y <= 4;
  }
  if (roll && FeatureChance <= Owner().GetEngine().SharedRandom().Value()) return false;
  MeasureEmpty(coord);
  // Features with no copy left in the pool are kept out before the draw, so it is not spent on one
  // that cannot be placed.
  fitFeatures_.clear();
  const Pool* pool = Pool::HasInstance() ? &Pool::Instance() : nullptr;
  for (const BackgroundFeature& f : Features)
    if (f.Object && f.Weight > 0 && Fits(map, f, coord) && pool && pool->ContainsObjects(f.Name()))
      fitFeatures_.push_back(&f);
  if (fitFeatures_.empty()) return false;
  const BackgroundFeature& f = *Choose();
  // The copy sits at the middle of the cells it covers, so it is drawn over all of them.
  const eng::Vec2 middle{float(f.Columns - 1) * 0.5f * map.TileWidth,
                         -float(f.Rows - 1) * 0.5f * map.TileHeight};
  eng::SceneObject* copy = Place(map, coord, f.Object.Get(), f.Name(), middle);
  if (!copy) return false;
  for (int c = 0; c < f.Columns; ++c)
    for (int r = 0; r < f.Rows; ++r) {
      // The rectangle can reach into another section, so each cell is normalised before its slot
      // is looked up.
      const Coord cell = world.NormalizeCoord(coord + Coord{c, r});
      if (TileMap* section = world.GetSection(cell.Section))
        section->BackgroundAt(cell.x, cell.y) = (c == 0 && r == 0) ? copy : placeHolder_.Get();
    }
  lastFeature = coord + Coord{f.Columns - 1, f.Rows - 1};
  return true;
}

void Background::Describe(eng::TypeBuilder<Background>& t) {
  t.Name("Background").Base<eng::Component>();
  t.Field("Features", &Background::Features)
      .Field("FeatureChance", &Background::FeatureChance)
      .Field("Wall", &Background::Wall)
      .Field("PoolSize", &Background::PoolSize);
}

}  // namespace quarn

const std::vector<std::pair<std::string, quarn::AlignmentType>>* eng::EnumNames<quarn::AlignmentType>::Get() {
  using A = quarn::AlignmentType;
  // Only single bits are named: LeftTop, 5, is Left 1 plus Top 4 and goes by those two names.
  static const std::vector<std::pair<std::string, A>> names = {
      {"Left", A::Left}, {"Right", A::Right}, {"Top", A::Top}, {"Bottom", A::Bottom}};
  return &names;
}
