/*
 * Answers coordinate questions over the placed sections and looks up or swaps the templates they
 * are built from. The coordinate calls go through GetSection, whose null covers both an index out
 * of range and a released section, so each caller handles the two alike. Move keeps the sections'
 * tile matrices in step with an object's change of cell. Template ids are gathered on first use
 * and kept until ForgetIds.
 */
#include "game/world/World.hpp"

#include "engine/base/Log.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void World::OnDestroy() {
  SceneSingleton<World>::OnDestroy();
}

TileMap* World::GetSection(int index) const {
  if (index < 0 || index >= static_cast<int>(Sections.size())) return nullptr;
  return Sections[static_cast<size_t>(index)].Get();
}

Coord World::NormalizeCoord(Coord coord) const {
  TileMap* map = GetSection(coord.Section);
  return map ? map->NormalizeCoord(coord) : coord;
}

WorldObject* World::GetTile(Coord coord) const {
  if (coord == Coord::None) return nullptr;
  TileMap* map = GetSection(coord.Section);
  return map ? map->GetTile(coord) : nullptr;
}

// Stricter than GetTile: the row must lie in the named section itself, so with 10 rows y = 10 is
// invalid even if a section follows below.
bool World::IsCoordValid(Coord coord) const {
  TileMap* map = GetSection(coord.Section);
  return map && coord.x >= 0 && coord.x < map->Columns && coord.y >= 0 && coord.y < map->Rows;
}

eng::Vec3 World::GetPositionFromCoord(Coord coord) const {
  TileMap* map = GetSection(coord.Section);
  if (!map) {
    eng::Log::Warning("GetPositionFromCoord called with invalid coord " + coord.ToString(), this);
    return {};
  }
  return map->Owner().GetTransform().Position() + map->LocalPosition(coord);
}

// Binary search over the active sections, whose tops fall as the index grows. With tops 0, -10,
// -20, -30 for sections 4 to 7 and y = -14, the range narrows to 5..7, then 5..6, and ends at 5. A
// position exactly on a top belongs to the section below it.
Coord World::GetCoordFromPosition(eng::Vec3 position) const {
  int lo = minActiveSection_, hi = maxActiveSection_;
  if (!GetSection(lo) || !GetSection(hi)) return Coord::None;
  auto top = [this](int i) { return GetSection(i)->Owner().GetTransform().Position().y; };
  while (lo < hi) {
    // With two sections left mid equals lo, so setting lo = mid would loop forever; the pair is
    // decided directly.
    if (hi == lo + 1) {
      lo = hi = position.y > top(hi) ? lo : hi;
      break;
    }
    int mid = (lo + hi) / 2;
    if (!GetSection(mid)) return Coord::None;
    if (position.y > top(mid))
      hi = mid;
    else
      lo = mid;
  }
  TileMap* map = GetSection(lo);
  return map->GetCoordFromLocalPosition(map->Owner().GetTransform().InverseTransformPoint(position));
}

// Reads wo.Coord as the cell being left, so call this before that field is overwritten.
void World::Move(WorldObject& wo, Coord coord) {
  if (IsCoordValid(wo.Coord)) {
    TileMap* from = GetSection(wo.Coord.Section);
    // Another object may have taken the cell meanwhile; clearing it unchecked would erase that
    // one.
    if (from->TileAt(wo.Coord.x, wo.Coord.y) == &wo) from->SetTileAt(wo.Coord.x, wo.Coord.y, nullptr);
  }
  // By now the old cell has been given up, so a failed move leaves the object out of it.
  if (!IsCoordValid(coord)) {
    eng::Log::Warning("Trying to move to invalid coord " + coord.ToString(), &wo);
    return;
  }
  TileMap* to = GetSection(coord.Section);
  WorldObject* old = to->TileAt(coord.x, coord.y);
  if (old && old != &wo) eng::Log::Warning("Replacing " + old->ToString() + " with " + wo.ToString(), &wo);
  to->SetTileAt(coord.x, coord.y, &wo);
}

void World::ForgetIds() {
  idsCached_ = false;
  borderIds_.clear();
  floorIds_.clear();
}

namespace {
// Empty references and templates without a WorldObject are skipped, so positions in the id list
// need not match those in the template list.
void IdsOf(const std::vector<eng::Ref<eng::SceneObject>>& list, std::vector<std::string>& out) {
  for (auto& r : list)
    if (eng::SceneObject* o = r.Get())
      if (WorldObject* wo = o->Get<WorldObject>()) out.push_back(wo->TemplateId);
}
}  // namespace

const std::vector<std::string>& World::BorderIds() {
  if (!idsCached_) {
    IdsOf(BorderTemplates, borderIds_);
    IdsOf(FloorTemplates, floorIds_);
    idsCached_ = true;
  }
  return borderIds_;
}

const std::vector<std::string>& World::FloorIds() {
  // Called for its side effect: it fills both id lists under the one flag.
  BorderIds();
  return floorIds_;
}

eng::SceneObject* World::FindTemplate(const std::string& name) const {
  for (const TemplateInfo& t : Templates)
    if (t.Name == name) return t.Template.Get();
  return nullptr;
}

const std::vector<eng::Ref<eng::SceneObject>>& World::CurrentTowerTemplates() const {
  return CurrentWorld() == WorldEvent::Halloween ? HalloweenTemplates : DefaultTemplates;
}

// Swaps templates by name, first match winning. A slot with no namesake in the list keeps its
// template, so a tower need only supply the ones that differ.
void World::SetTemplates(const std::vector<eng::Ref<eng::SceneObject>>& list) {
  auto replace = [&list](eng::Ref<eng::SceneObject>& slot) {
    eng::SceneObject* cur = slot.Get();
    if (!cur) return;
    for (auto& r : list)
      if (r && r->Name() == cur->Name()) {
        slot = r;
        return;
      }
  };
  for (auto& r : BorderTemplates) replace(r);
  for (auto& r : FloorTemplates) replace(r);
  for (auto& t : Templates) replace(t.Template);
}

// Only looks the template up; nothing is stored.
eng::SceneObject* World::SetBackgroundTemplate(const std::vector<eng::Ref<eng::SceneObject>>& list) const {
  for (auto& r : list)
    if (r && r->Name() == "Background") return r.Get();
  return nullptr;
}

void World::Describe(eng::TypeBuilder<World>& t) {
  t.Name("World").Base<SceneSingleton<World>>();
  t.Field("BorderTemplates", &World::BorderTemplates);
  t.Field("FloorTemplates", &World::FloorTemplates);
  t.Field("Templates", &World::Templates);
  t.Field("HalloweenTemplates", &World::HalloweenTemplates);
  t.Field("DefaultTemplates", &World::DefaultTemplates);
  t.Field("LoadingPoolSize", &World::LoadingPoolSize);
  t.Runtime("FloorZero", &World::FloorZero);
  t.Runtime("Ready", &World::Ready);
}

}  // namespace quarn
