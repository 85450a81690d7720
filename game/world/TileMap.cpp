/*
 * Runs the tile grid of one section: it finds tiles by cell, creates them from records or
 * templates, keeps their edges in step with their neighbours and fills the background. Columns
 * count to the right and rows downward, and the matrices are stored column by column. Sections
 * form a chain through PreviousMap and NextMap, so a look-up whose row lies above or below the map
 * carries on in the next one. Index must be set before InitTileCoords, whose coordinates
 * CreateMatrix then uses to fill the matrix that look-ups and SetupBackground rely on.
 */
#include "game/world/TileMap.hpp"

#include <algorithm>

#include "engine/assets/Cloner.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Mathx.hpp"
#include "engine/loop/Engine.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/FinalDragon.hpp"
#include "game/enemies/FinalDragonHitBox.hpp"
#include "game/enemies/Pigeon.hpp"
#include "game/enemies/Spike.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/world/Background.hpp"
#include "game/world/Cube.hpp"
#include "game/world/CubeRandomizeActive.hpp"
#include "game/world/CubeRandomizeAlt.hpp"
#include "game/world/Pool.hpp"
#include "game/world/RandomizeStartPosition.hpp"
#include "game/world/TileParts.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// A parent that is already set is kept. If there is no "Tiles" child either, PlaceTile puts tiles
// directly under the section.
void TileMap::OnCreate() {
  if (!TilesParent)
    if (eng::SceneObject* tiles = Owner().Child("Tiles")) TilesParent = tiles;
}

// The check happens once, on the first frame, so a placed section must have its Index by then or
// it is switched off.
void TileMap::OnFrame() {
  if (firstFrameSeen_) return;
  firstFrameSeen_ = true;
  // A section template that was never placed must not play.
  if (Index < 0) Owner().SetActive(false);
}

// Cells outside the grid, and any cell before CreateMatrix has run, give null. With 10 rows, cell
// (2, 3) sits at 2 * 10 + 3 = 23.
WorldObject* TileMap::TileAt(int x, int y) const {
  if (x < 0 || x >= Columns || y < 0 || y >= Rows || TileMatrix.empty()) return nullptr;
  return TileMatrix[static_cast<size_t>(x * Rows + y)].Get();
}

void TileMap::SetTileAt(int x, int y, WorldObject* wo) {
  if (x < 0 || x >= Columns || y < 0 || y >= Rows || TileMatrix.empty()) return;
  TileMatrix[static_cast<size_t>(x * Rows + y)] = wo;
}

// The cell must lie in the map. at() throws only past the end of the whole array: with 10 rows,
// (0, 12) would reach the entry of (1, 2).
eng::Ref<eng::SceneObject>& TileMap::BackgroundAt(int x, int y) {
  return BackgroundMatrix.at(static_cast<size_t>(x * Rows + y));
}

namespace {
// A skipped child takes its whole subtree with it, so an active tile below an inactive parent is
// not collected when activeOnly is set.
void Collect(const eng::SceneObject& o, std::vector<WorldObject*>& out, bool activeOnly) {
  for (eng::SceneObject* child : o.Children()) {
    if (child->Dead() || (activeOnly && !child->ActiveSelf())) continue;
    child->GetAll<WorldObject>(out);
    Collect(*child, out, activeOnly);
  }
}
}  // namespace

void TileMap::CollectObjects(std::vector<WorldObject*>& out, bool activeOnly) const {
  Owner().GetAll<WorldObject>(out);
  Collect(Owner(), out, activeOnly);
}

// Inactive objects get coordinates as well, unlike in CreateMatrix, which takes active ones only.
void TileMap::InitTileCoords() {
  if (Index < 0) eng::Log::Error("Initializing tile coords without index", this);
  objectsScratch_.clear();
  CollectObjects(objectsScratch_, false);
  const eng::Transform& self = Owner().GetTransform();
  for (WorldObject* wo : objectsScratch_) {
    if (wo->Owner().Name() == "Dragon" || wo->Owner().Name() == "Dragon_Halloween") continue;
    // Goes from world space to the section's space, so it does not matter how deep the object is
    // nested.
    wo->Coord = GetCoordFromLocalPosition(self.InverseTransformPoint(wo->Owner().GetTransform().Position()));
  }
}

void TileMap::CreateMatrix() {
  TileMatrix.assign(static_cast<size_t>(Columns * Rows), {});
  objectsScratch_.clear();
  CollectObjects(objectsScratch_, true);
  // Triggers and disabled objects stay out of the matrix. If two objects share a cell, the one
  // collected last holds it.
  for (WorldObject* wo : objectsScratch_)
    if (!wo->IsTrigger && wo->Enabled()) SetTileAt(wo->Coord.x, wo->Coord.y, wo);
  BackgroundMatrix.assign(static_cast<size_t>(Columns * Rows), {});
  // Every interior cell may get a background piece parented here, in a physics step.
  Owner().ReserveChildren(Owner().Children().size() + BackgroundMatrix.size());
}

void TileMap::PrepareCopy(const std::map<std::string, std::vector<std::string>>& sideMatch) {
  if (sideMatch_ != sideMatch) sideMatch_ = sideMatch;
  // The clamp keeps a negative product from turning into a huge size_t.
  const size_t cells = static_cast<size_t>(std::max(Columns * Rows, 0));
  TileMatrix.reserve(cells);
  BackgroundMatrix.reserve(cells);
  // Every interior cell may get a background piece parented here.
  Owner().ReserveChildren(Owner().Children().size() + cells);
  // This pass only grows the buffer, since clear() keeps a vector's capacity: 40 objects on 100
  // cells leave room for 140.
  objectsScratch_.clear();
  CollectObjects(objectsScratch_, false);
  // Randomisers may fill every free cell with a new tile.
  objectsScratch_.reserve(objectsScratch_.size() + cells);
  objectsScratch_.clear();
}

// y is negated because rows count downward while local y grows upward. The result carries this
// map's Index.
Coord TileMap::GetCoordFromLocalPosition(eng::Vec3 localPosition) const {
  int x = eng::Mathx::TruncateAfter5Decimals(localPosition.x / TileWidth);
  int y = eng::Mathx::TruncateAfter5Decimals(-localPosition.y / TileHeight);
  return {Index, x, y};
}

// Gives the centre of the cell: with tiles of size 1, (2, 3) becomes (2.5, -3.5, 0). The section
// part of the coordinate is not used.
eng::Vec3 TileMap::LocalPosition(Coord coord) const {
  return {TileWidth * static_cast<float>(coord.x) + TileWidth * 0.5f,
          -(TileHeight * static_cast<float>(coord.y) + TileHeight * 0.5f), 0};
}

// The row counts from this map, whatever section the coordinate names. With 10 rows, y 12 becomes
// row 2 of the next map, and y -1 becomes row 7 of a previous map with 8 rows. Past either end of
// the chain the answer is null.
WorldObject* TileMap::GetTile(Coord coord) const {
  const TileMap* map = this;
  // Iterative walk through the chain: each step is constant time and allocates nothing.
  for (;;) {
    if (coord.y < 0) {
      TileMap* prev = map->PreviousMap.Get();
      if (!prev) return nullptr;
      coord = {prev->Index, coord.x, coord.y + prev->Rows};
      map = prev;
    } else if (coord.y >= map->Rows) {
      TileMap* next = map->NextMap.Get();
      if (!next) return nullptr;
      coord = {next->Index, coord.x, coord.y - map->Rows};
      map = next;
    } else {
      return map->TileAt(coord.x, coord.y);
    }
  }
}

// Walks the chain like GetTile but returns the cell instead of its tile. A column outside the map
// gives None, since only rows carry over. A coordinate already inside comes back unchanged,
// including its section.
Coord TileMap::NormalizeCoord(Coord coord) const {
  const TileMap* map = this;
  for (;;) {
    if (coord.y >= 0 && coord.y < map->Rows && coord.x >= 0 && coord.x < map->Columns) return coord;
    if (coord.y >= map->Rows && map->NextMap) {
      TileMap* next = map->NextMap.Get();
      coord = {next->Index, coord.x, coord.y - map->Rows};
      map = next;
    } else if (coord.y < 0 && map->PreviousMap) {
      TileMap* prev = map->PreviousMap.Get();
      coord = {prev->Index, coord.x, coord.y + prev->Rows};
      map = prev;
    } else {
      return Coord::None;
    }
  }
}

// The cell is emptied first so that the neighbours see the gap when their sides are worked out.
// The object itself is not destroyed here.
void TileMap::Remove(Coord coord) {
  SetTileAt(coord.x, coord.y, nullptr);
  UpdateSidesAround(coord);
}

// The values fill the fields of Around by position, so their order must stay left, right, down,
// top. Neighbours may belong to the adjoining section.
TileMap::Around TileMap::GetTilesAround(Coord coord) const {
  return {GetTile(coord + Coord::Left), GetTile(coord + Coord::Right), GetTile(coord + Coord::Down),
          GetTile(coord + Coord::Up)};
}

void TileMap::UpdateSidesAround(Coord coord) {
  Around a = GetTilesAround(coord);
  UpdateSides(a.Left);
  UpdateSides(a.Right);
  UpdateSides(a.Down);
  UpdateSides(a.Top);
}

// The table is read in one direction: listing B under A does not make B match A. UpdateSides
// passes the neighbour's id first.
bool TileMap::Matches(const std::string& id1, const std::string& id2) const {
  if (id1 == id2) return true;
  auto it = sideMatch_.find(id1);
  if (it == sideMatch_.end()) return false;
  for (const std::string& id : it->second)
    if (id == id2) return true;
  return false;
}

void TileMap::UpdateSides(WorldObject* tile) {
  if (!tile || tile->TileParts.empty()) return;
  TileMap* owner = this;
  if (tile->Coord.Section >= 0) {
    owner = World::HasInstance() ? World::Instance().GetSection(tile->Coord.Section) : nullptr;
    if (!owner) return;
    // A tile's coordinate counts from its own section, so a tile across the border has to be
    // handled there for its neighbours to be found.
    if (owner != this) {
      owner->UpdateSides(tile);
      return;
    }
  }
  Around a = GetTilesAround(tile->Coord);
  // Sides collects the directions without a matching neighbour, and emptySides ends up with those
  // where some neighbour exists. With a match on the left, another kind on the right and nothing
  // above or below, sides is right, down and top, while emptySides is left and right.
  TileSide sides = TileSide::None;
  TileSide emptySides = TileSide::All;
  const std::pair<WorldObject*, TileSide> dirs[] = {
      {a.Left, TileSide::Left}, {a.Right, TileSide::Right}, {a.Down, TileSide::Down}, {a.Top, TileSide::Top}};
  for (auto& [neighbour, side] : dirs) {
    if (neighbour && Matches(neighbour->TemplateId, tile->TemplateId)) continue;
    sides = sides | side;
    if (!neighbour) emptySides = emptySides & ~side;
  }
  for (auto& part : tile->TileParts) {
    if (!part) {
      eng::Log::Error("null TilePart in " + tile->ToString(), tile);
      continue;
    }
    part->UpdateSides(sides, emptySides);
  }
}

// A missing name raises an error here, whereas GenerateCube logs it and returns null.
WorldObject* TileMap::InstantiateFromTemplate(const std::string& name, Coord coord) {
  eng::SceneObject* tmpl = World::Instance().FindTemplate(name);
  if (!tmpl) eng::RaiseError("No template named " + name + " in the world's templates");
  return InstantiateFromTemplate(*tmpl, coord);
}

void TileMap::PlaceTile(WorldObject& wo, Coord coord) {
  eng::Transform& t = wo.Owner().GetTransform();
  wo.Owner().SetParent(TilesParent ? TilesParent.Get() : &Owner(), true);
  // The offset is added in world space, so a rotation or scale of the section does not affect
  // where the tile lands.
  t.SetPosition(Owner().GetTransform().Position() + LocalPosition(coord));
  t.SetLocalScale({TileWidth, TileHeight, 1});
}

WorldObject* TileMap::InstantiateFromTemplate(eng::SceneObject& tmpl, Coord coord) {
  eng::SceneObject& copy = eng::Instantiate(tmpl, eng::Vec3{}, eng::Quat{}, nullptr);
  WorldObject* wo = copy.Get<WorldObject>();
  if (!wo) wo = &copy.Add<WorldObject>();
  if (Index < 0) eng::Log::Error("Instantiating a template without a section index", wo);
  // Coordinate and matrix entry must be in place before the sides are updated, as both updates
  // find tiles through them. A tile already in the cell loses its entry but is not destroyed.
  wo->Coord = {Index, coord.x, coord.y};
  if (TileAt(coord.x, coord.y)) eng::Log::Warning("Instantiating over existing tile", wo);
  SetTileAt(coord.x, coord.y, wo);
  PlaceTile(*wo, coord);
  UpdateSides(wo);
  UpdateSidesAround(coord);
  return wo;
}

// Unlike InstantiateFromTemplate, this neither enters the tile in the matrix nor updates any
// sides; CreateMatrix picks it up later. Null means the template is missing.
WorldObject* TileMap::GenerateCube(const Cube& cube) {
  World& world = World::Instance();
  eng::SceneObject* tmpl = world.CubeTemplate(cube.CubeTemplate);
  if (!tmpl) {
    eng::Log::Error("Missing cube template " + cube.CubeTemplate, this);
    return nullptr;
  }
  eng::SceneObject& copy = eng::Instantiate(*tmpl, eng::Vec3{}, eng::Quat{}, nullptr);
  // The default variant's name: pool keys and look-ups by name must not depend on the tower.
  copy.SetName(cube.CubeTemplate);
  WorldObject* wo = copy.Get<WorldObject>();
  if (!wo) wo = &copy.Add<WorldObject>();
  wo->Coord = cube.Coord;
  PlaceTile(*wo, cube.Coord);
  // The record's flags replace those of the copy; the compiler has already merged the template's
  // defaults into them.
  wo->Hermetic = cube.Hermetic;
  wo->Outleft = cube.Outleft;
  wo->Outright = cube.Outright;
  if (cube.AlternativeIndex != -1)
    copy.Add<CubeRandomizeAlt>().InactiveAlternative = cube.InactiveAlternative;
  if (cube.HasCubeRandomizeActiveScript) copy.Add<CubeRandomizeActive>().Likelihood = cube.Likelihood;
  if (cube.HasRandomizeStartPositionScript)
    copy.Add<RandomizeStartPosition>().PossibleCoords = cube.RandomizeStartPositionPossibleCoords;
  if (cube.EnableOnlyOnUnbreakable)
    if (auto* spike = dynamic_cast<Spike*>(wo)) spike->EnableOnlyOnUnbreakable = true;
  const eng::Vec3& d = cube.Direction;
  // A zero direction means none was given, so the template's own direction stays.
  if (d != eng::Vec3::Zero()) {
    if (auto* source = dynamic_cast<ArrowSource*>(wo))
      source->Direction = d;
    else if (auto* crusher = dynamic_cast<ThwompCube*>(wo))
      crusher->Direction = d;
  }
  // Only direct children of the section are searched, so the dragon has to be there before its hit
  // box is generated.
  if (auto* body = dynamic_cast<FinalDragonHitBox*>(wo))
    for (eng::SceneObject* child : Owner().Children())
      if (child->Name() == world.DragonChildName()) body->Dragon = child->Get<FinalDragon>();
  if (cube.Outright && dynamic_cast<Pigeon*>(wo))
    copy.GetTransform().SetRotation(eng::Quat::AngleAxis(180.0f, {0, 1, 0}));
  return wo;
}

int TileMap::FirstInteriorColumn(int row) const {
  const std::vector<std::string>& borders = World::Instance().BorderIds();
  auto isBorder = [&](WorldObject* wo) {
    for (const std::string& id : borders)
      if (wo && wo->TemplateId == id) return true;
    return false;
  };
  // Skips the empty cells outside the wall, then the wall itself: for empty, border, border,
  // empty, tile the result is 3. A row without tiles gives Columns.
  int x = 0;
  while (x < Columns && !TileAt(x, row)) ++x;
  while (x < Columns && isBorder(TileAt(x, row))) ++x;
  return x;
}

int TileMap::LastInteriorColumn(int row) const {
  const std::vector<std::string>& borders = World::Instance().BorderIds();
  auto isBorder = [&](WorldObject* wo) {
    for (const std::string& id : borders)
      if (wo && wo->TemplateId == id) return true;
    return false;
  };
  // The same walk from the right. A row without tiles ends at -1, below its first interior column,
  // so the loop in SetupBackground does nothing.
  int x = Columns - 1;
  while (x >= 0 && !TileAt(x, row)) --x;
  while (x >= 0 && isBorder(TileAt(x, row))) --x;
  return x;
}

void TileMap::SetupBackground() {
  quarn::Background* bg = Background ? Background->Get<quarn::Background>() : nullptr;
  if (TileMatrix.empty() || !bg || HasBackground) return;
  bg->Initialize();
  HasBackground = true;
  bg->WarmUpPool();
  TileMap* prev = PreviousMap.Get();
  // Continues from the previous section's last feature, so that section should have had its
  // background set up first.
  LastFeature = prev ? prev->LastFeature : Coord::None;
  for (int row = 0; row < Rows; ++row) {
    // The top row of the first section gets no background.
    if (Index == 0 && row == 0) continue;
    int last = LastInteriorColumn(row);
    for (int column = FirstInteriorColumn(row); column <= last; ++column)
      LastFeature = bg->Setup(*this, {Index, column, row}, LastFeature);
  }
}

// Clearing HasBackground lets SetupBackground run again. All cells are visited, not just the
// interior ones, and a section that is still active is only warned about.
void TileMap::FreeBackground() {
  quarn::Background* bg = Background ? Background->Get<quarn::Background>() : nullptr;
  if (TileMatrix.empty() || !bg) return;
  HasBackground = false;
  if (Owner().ActiveInTree()) eng::Log::Warning("Releasing active object", this);
  for (int x = 0; x < Columns; ++x)
    for (int y = 0; y < Rows; ++y) bg->Free(*this, {Index, x, y});
}

void TileMap::FreeCoins() {
  if (!Pool::HasInstance()) return;
  Pool& pool = Pool::Instance();
  // The matrix entries are left as they are; only the coins' objects go back to the pool. Without
  // a pool nothing happens.
  for (auto& cell : TileMatrix) {
    WorldObject* wo = cell.Get();
    if (wo && wo->WorldObjectType == WorldObjectType::Coin) pool.Free(&wo->Owner());
  }
}

// The side-match table and the scratch list are not registered here; PrepareCopy is what sets them
// up on a copy.
void TileMap::Describe(eng::TypeBuilder<TileMap>& t) {
  t.Name("TileMap").Base<eng::Component>();
  t.Field("Initialized", &TileMap::Initialized);
  t.Field("Level", &TileMap::Level);
  t.Field("Rows", &TileMap::Rows);
  t.Field("Columns", &TileMap::Columns);
  t.Field("TileWidth", &TileMap::TileWidth);
  t.Field("TileHeight", &TileMap::TileHeight);
  t.Field("StartPosition", &TileMap::StartPosition);
  t.Field("Flippable", &TileMap::Flippable);
  t.Field("Flipped", &TileMap::Flipped);
  t.Field("ShowGizmos", &TileMap::ShowGizmos);
  t.Field("Index", &TileMap::Index);
  t.Field("MarkerPosition", &TileMap::MarkerPosition);
  t.Field("Background", &TileMap::Background);
  t.Field("IsTutorial", &TileMap::IsTutorial);
  t.Field("IsLoadingSection", &TileMap::IsLoadingSection);
  t.Field("IsTransition", &TileMap::IsTransition);
  t.Field("DisableCoins", &TileMap::DisableCoins);
  t.Field("HasBackground", &TileMap::HasBackground);
  t.Field("DontDestroy", &TileMap::DontDestroy);
  t.Field("IsEnd", &TileMap::IsEnd);
  t.Field("TilesParent", &TileMap::TilesParent);
  // The matrices and the chain belong to one placed copy: a copy starts with its own, empty.
  t.Runtime("TileMatrix", &TileMap::TileMatrix);
  t.Runtime("BackgroundMatrix", &TileMap::BackgroundMatrix);
  t.Runtime("PreviousMap", &TileMap::PreviousMap);
  t.Runtime("NextMap", &TileMap::NextMap);
  t.Runtime("LastFeature", &TileMap::LastFeature);
}

}  // namespace quarn
