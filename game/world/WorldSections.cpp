// Building section templates from their catalogue records.
#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/CameraTarget.hpp"
#include "game/world/CubeRandomizeAlt.hpp"
#include "game/world/RandomizeEnemies.hpp"
#include "game/world/SectionCatalogue.hpp"
#include "game/world/SectionData.hpp"
#include "game/world/SectionRandomize.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {
namespace {

eng::BoxCollider& AddTrigger(eng::SceneObject& o, eng::Vec3 size) {
  eng::BoxCollider& box = o.Add<eng::BoxCollider>();
  box.IsTrigger = true;
  box.Size = size;
  return box;
}

// Builds every cube of the record into the map and links the two-way pairs; objects match records by
// build order.
void BuildCubes(TileMap& map, const SectionData& data) {
  // Holds one slot per record, null ones included, so that AlternativeIndex can be used directly
  // as an index into it.
  std::vector<WorldObject*> built;
  built.reserve(data.Cubes.size());
  for (const Cube& cube : data.Cubes) built.push_back(map.GenerateCube(cube));
  // Linking needs a second pass because a record may point forward: cube 0 with AlternativeIndex 3
  // can be linked only once cube 3 exists. A negative or too large index, or a cube that was not
  // built, leaves the record unlinked.
  for (size_t i = 0; i < data.Cubes.size(); ++i) {
    int alt = data.Cubes[i].AlternativeIndex;
    if (alt < 0 || alt >= static_cast<int>(built.size()) || !built[i] || !built[static_cast<size_t>(alt)])
      continue;
    // Sets one direction only; a two-way pair comes from two records that name each other.
    if (auto* r = built[i]->Owner().Get<CubeRandomizeAlt>())
      r->Alternative = &built[static_cast<size_t>(alt)]->Owner();
  }
}

}  // namespace

const char* World::DragonChildName() const {
  return CurrentWorld() == WorldEvent::Halloween ? "Dragon_Halloween" : "Dragon";
}

// Looks for a Halloween variant by name first, while that event is on, then for the catalogue
// path, and last for the bare name.
eng::SceneObject* World::CubeTemplate(const std::string& name) {
  if (CurrentWorld() == WorldEvent::Halloween)
    for (auto& r : HalloweenTemplates)
      if (r && r->Name() == name) return r.Get();
  eng::AssetDb& assets = Owner().GetEngine().Assets();
  std::string path = SectionCatalogue::TemplatePath(name);
  return assets.Exists(path) ? assets.Template(path) : assets.Template(name);
}

// Turns a record into an inactive section under the GeneratedSections container. Size, flags and
// the Tiles parent are set before BuildCubes asks the map to generate cubes.
eng::SceneObject* World::GenerateSection(const SectionData& data) {
  eng::Engine& engine = Owner().GetEngine();
  // The container is made on demand here; RestartSections destroys it together with the templates
  // inside and makes a new one.
  if (!generatedSections_) generatedSections_ = &engine.CreateObject("GeneratedSections", &Owner());
  eng::SceneObject& root = engine.CreateObject(data.Name, generatedSections_.Get());
  root.SetActive(false);
  TileMap& map = root.Add<TileMap>();
  map.Rows = data.Rows;
  map.Columns = data.Columns;
  map.Flippable = data.Flippable;
  map.ShowGizmos = data.ShowGizmos;
  map.IsTransition = data.IsTransition;
  map.IsLoadingSection = data.IsLoadingSection;
  map.Background = SetBackgroundTemplate(CurrentTowerTemplates());
  map.TilesParent = &engine.CreateObject("Tiles", &root);
  // A zero vector stands for no start position, so such a section gets no StartPosition child.
  if (data.StartPosition != eng::Vec3::Zero()) {
    eng::SceneObject& start = engine.CreateObject("StartPosition", &root);
    start.GetTransform().SetLocalPosition(data.StartPosition);
    map.StartPosition = &start;
  }
  // Transition sections and the one named "End" get a camera trigger. Frame is a child of the
  // target, so its recorded position and scale are relative to the target, not to the section.
  if (data.IsTransitionName() || data.Name == "End") {
    eng::SceneObject& target = engine.CreateObject("CameraTarget", &root);
    target.GetTransform().SetLocalPosition(data.CameraTarget);
    CameraTarget& camera = target.Add<CameraTarget>();
    AddTrigger(target, data.CameraTargetBoxColliderSize);
    eng::SceneObject& frame = engine.CreateObject("Frame", &target);
    frame.GetTransform().SetLocalPosition(data.Frame);
    frame.GetTransform().SetLocalScale(data.FrameScale);
    camera.Frame = &AddTrigger(frame, data.FrameBoxColliderSize);
  }
  if (data.HasSectionRandomizerScript) {
    // These settings take effect when InitializeSection runs the component on a placed copy.
    SectionRandomize& r = root.Add<SectionRandomize>();
    r.RandomizeFirst = data.RandomizeFirst;
    r.RandomizeMid = data.RandomizeMid;
    r.RandomizeLast = data.RandomizeLast;
    r.AllowLastUnbreakables = data.AllowLastUnbreakables;
    r.FillLast = data.FillLast;
  }
  if (data.HasRandomizeEnemiesScript) {
    RandomizeEnemies& r = root.Add<RandomizeEnemies>();
    for (const std::string& name : data.Enemies) {
      // Spawned creatures keep the default look in every tower (only grid cells take the variants).
      eng::SceneObject* tmpl = engine.Assets().Template(SectionCatalogue::TemplatePath(name));
      // A missing template is logged and skipped, so Enemies can end up shorter than the record's
      // list.
      if (tmpl)
        r.Enemies.emplace_back(tmpl);
      else
        eng::Log::Error("Missing enemy template " + name, &root);
    }
    r.Positions = data.Positions;
    r.Count = data.Count;
  }
  BuildCubes(map, data);
  return &root;
}

// Replaces the tiles of a section that already stands in the scene, keeping its root and its Tiles
// object. If the TileMap or the Tiles child is missing, it warns and changes nothing.
void World::RebuildSceneSection(eng::SceneObject& root, const SectionData& data) {
  TileMap* map = root.Get<TileMap>();
  eng::SceneObject* tiles = root.Child("Tiles");
  if (!map || !tiles) {
    eng::Log::Warning("Couldn't generate new tiles!", &root);
    return;
  }
  // Works on a copy of the child list, so the loop does not depend on that list while its members
  // are being destroyed.
  std::vector<eng::SceneObject*> old(tiles->Children().begin(), tiles->Children().end());
  for (eng::SceneObject* o : old)
    if (!o->Dead()) Owner().GetEngine().Destroy(*o);
  map->TilesParent = tiles;
  // A scene marks where she begins with a child of that name.
  if (!map->StartPosition)
    if (eng::SceneObject* start = root.Child("StartPosition")) map->StartPosition = start;
  // And its framing trigger: the heroine standing inside frames its "Frame".
  if (eng::SceneObject* target = root.Child("CameraTarget"); target && !target->Get<CameraTarget>()) {
    // Added only where the target has no CameraTarget yet, so a component set up in the scene
    // keeps its own frame.
    CameraTarget& trigger = target->Add<CameraTarget>();
    if (eng::SceneObject* frame = target->Child("Frame")) trigger.Frame = frame->Get<eng::Collider>();
  }
  BuildCubes(*map, data);
  map->Background = SetBackgroundTemplate(CurrentTowerTemplates());
}

}  // namespace quarn
