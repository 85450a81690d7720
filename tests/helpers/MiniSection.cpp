/*
 * Builds a playable tower section from text and drives it frame by frame. The constructor
 * registers the types, creates the world, input and map, turns each glyph into an object with its
 * components, and only then has the world initialise the section and its tiles. Tests then raise
 * input flags and run engine frames, and read the outcome from the live grid, the kept list of
 * built objects, or the links and report that the occupants write to. Each object is named after
 * its glyph, which is what lets the grid be turned back into text.
 */
#include "tests/helpers/MiniSection.hpp"

#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/mechanics/BarsCube.hpp"
#include "game/mechanics/Coin.hpp"
#include "game/mechanics/CoinGlow.hpp"
#include "game/mechanics/CrackedCube.hpp"
#include "game/mechanics/GiftCube.hpp"
#include "game/mechanics/MovingCube.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/mechanics/PushCube.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "game/mechanics/WatchAdCube.hpp"

namespace quarn::test {

// A call on a block that is already broken returns before the counter, so repeated hits do not
// raise Breaks.
void GridBreakable::Break(eng::Vec3 direction, WorldObject* hitter) {
  if (IsBroken()) return;
  Breakable::Break(direction, hitter);
  ++Breaks;
}

namespace {
// Report is null until Build sets it, so an object made elsewhere simply reports nothing.
void ReportStop(StepReport* report) {
  if (report) ++report->stoppedBeforeFall;
}

// A null blocker is recorded as "none", so blockedBy gets one entry for each reported call.
void ReportBlock(StepReport* report, WorldObject* wo) {
  if (report) report->blockedBy.push_back(wo ? wo->Owner().Name() : "none");
}
}  // namespace

void ReportingObject::StoppedBeforeFall() {
  ReportStop(Report);
}

bool ReportingObject::OnMoveTo(eng::Vec3, WorldObject* wo) {
  ReportBlock(Report, wo);
  return false;
}

void ReportingEnemy::StoppedBeforeFall() {
  ReportStop(Report);
}

// Stands in for the inherited handler without calling it: the blocker is recorded and the result
// is false whatever it was.
bool ReportingEnemy::OnMoveTo(eng::Vec3, WorldObject* wo) {
  ReportBlock(Report, wo);
  return false;
}

// Adds the breakable before the cube, as the other branches of Build also put walkers and
// breakables on ahead of the world object. The `if constexpr` drops the icon line for WatchAdCube
// at compile time, so that type needs no IconParent.
template <class Cube>
Cube& MiniSection::Reward(eng::SceneObject& o) {
  o.Add<GridBreakable>();
  Cube& wo = o.Add<Cube>();
  wo.Hermetic = true;
  if constexpr (!std::is_same_v<Cube, WatchAdCube>) wo.IconParent = &engine.CreateObject("Icon", &o);
  return wo;
}

eng::SceneObject& MiniSection::Tile(const char* name, eng::SceneObject& parent) {
  eng::SceneObject& o = engine.CreateObject(name, &parent);
  o.Add<eng::BoxCollider>().Size = {1, 1, 1};
  return o;
}

// The one-letter object name is more than a label: Dump and FirstWalker recognise occupants by its
// first character, so renaming an object changes what they find.
WorldObject& MiniSection::Build(char glyph, eng::SceneObject& parent, int x, int y) {
  const char name[2] = {glyph, 0};
  eng::SceneObject& o = Tile(name, parent);
  o.GetTransform().SetLocalPosition(map->LocalPosition({x, y}));
  auto plain = [&](bool hermetic, bool breakable, WorldObjectType type) -> WorldObject& {
    if (breakable) o.Add<GridBreakable>();
    WorldObject& wo = o.Add<WorldObject>();
    wo.Hermetic = hermetic;
    wo.WorldObjectType = type;
    return wo;
  };
  switch (glyph) {
    case '#':
      return plain(false, false, WorldObjectType::None);
    case 'X':
      return plain(true, false, WorldObjectType::None);
    case '=':
      return plain(true, true, WorldObjectType::Floor);
    case '%': {
      o.Add<GridBreakable>();
      CrackedCube& wo = o.Add<CrackedCube>();
      wo.Hermetic = true;
      wo.WorldObjectType = WorldObjectType::CrackedFloor;
      return wo;
    }
    case 'c': {
      // Narrows the unit box from Tile to 0.9 in x and y, which leaves 0.05 free on each side, and
      // makes it a trigger.
      o.Get<eng::BoxCollider>()->Size = {0.9f, 0.9f, 1};
      o.Get<eng::BoxCollider>()->IsTrigger = true;
      o.Add<GridBreakable>();
      Coin& wo = o.Add<Coin>();
      wo.WorldObjectType = WorldObjectType::Coin;
      wo.Coins = 20;
      return wo;
    }
    case '$': {
      WorldObject& wo = plain(true, true, WorldObjectType::Floor);
      wo.Coins = 30;
      eng::SceneObject& glow = engine.CreateObject("Glow", &o);
      // The glow starts inactive and is handed to CoinGlow as the object to activate.
      glow.SetActive(false);
      o.Add<CoinGlow>().Activate = &glow;
      return wo;
    }
    case 'B': {
      BarsCube& wo = o.Add<BarsCube>();
      wo.Hermetic = true;
      for (const char* ray : {"RayLeft", "RayRight"})
        wo.LightRays.emplace_back(&engine.CreateObject(ray, &o));
      return wo;
    }
    case 'M': {
      MovingCube& wo = o.Add<MovingCube>();
      wo.Hermetic = true;
      return wo;
    }
    case 'G':
      return Reward<GiftCube>(o);
    case 'U':
      return Reward<PowerUpCube>(o);
    case 'O':
      return Reward<StoreCube>(o);
    case 'A': {
      WatchAdCube& wo = Reward<WatchAdCube>(o);
      eng::SceneObject& crown = engine.CreateObject("Crown", &o);
      crown.SetActive(false);
      wo.Crown = &crown;
      return wo;
    }
    case 'P': {
      o.Add<Walker>();
      o.Add<GridBreakable>();
      PushCube& wo = o.Add<PushCube>();
      wo.Hermetic = true;
      return wo;
    }
    case 'i': {
      WorldObject& wo = plain(true, false, WorldObjectType::None);
      wo.Slippery = true;
      return wo;
    }
    case 'e': {
      // StopBeforeFall is set here but not for 'w', which keeps the walker's default.
      o.Add<Walker>().StopBeforeFall = true;
      o.Add<GridBreakable>();
      ReportingEnemy& wo = o.Add<ReportingEnemy>();
      wo.Report = &report;
      wo.WorldObjectType = WorldObjectType::WarriorPig;
      return wo;
    }
    case 'w': {
      o.Add<Walker>();
      o.Add<GridBreakable>();
      ReportingObject& wo = o.Add<ReportingObject>();
      wo.Report = &report;
      return wo;
    }
    case '@': {
      o.Add<eng::Body>();  // kinematic: her box touches triggers (coins)
      o.Add<Walker>();
      o.Add<GridBreakable>();
      o.Add<DiggerAnimation>();
      Digger& d = o.Add<Digger>();
      d.SetGameLink(&link);
      eng::SceneObject& clang = engine.CreateObject("Clang", &o);
      d.HitUnbreakableAudio = &clang.Add<DiggerSound>();
      eng::SceneObject& dust = engine.CreateObject("Dust", &o);
      d.DustParticles = &dust.Add<eng::ParticleEmitter>();
      // The start marker hangs under the map's object rather than under the heroine, so it does
      // not move along with her.
      eng::SceneObject& start = engine.CreateObject("Start", &map->Owner());
      start.GetTransform().SetLocalPosition(map->LocalPosition({x, y}));
      map->StartPosition = &start;
      // Without an '@' in the rows `digger` stays null, and HeroineWalker must not be called. With
      // several, the last one built wins.
      digger = &d;
      worldLink.heroine = &d;
      return d;
    }
  }
  // Reached for any glyph without a case; '.' never gets here because the constructor skips it.
  eng::RaiseError(std::string("MiniSection: unknown glyph ") + glyph);
}

// Columns comes from the first row, so no row may be shorter than it; extra glyphs in a longer row
// are not read. An empty list gives a map of 0 by 0.
MiniSection::MiniSection(const std::vector<std::string>& rows) {
  eng::RegisterPhysicsTypes(engine);
  RegisterGameTypes(engine);
  engine.RegisterType(eng::TypeOf<GridBreakable>());
  engine.RegisterType(eng::TypeOf<ReportingObject>());
  engine.RegisterType(eng::TypeOf<ReportingEnemy>());
  world = &engine.CreateObject("World").Add<World>();
  world->SetGameLink(&worldLink);
  input = &engine.CreateObject("Input").Add<GameInput>();
  eng::SceneObject& section = engine.CreateObject("Section", &world->Owner());
  map = &section.Add<TileMap>();
  map->Rows = static_cast<int>(rows.size());
  map->Columns = static_cast<int>(rows.empty() ? 0 : rows[0].size());
  map->Flippable = false;
  eng::SceneObject& tiles = engine.CreateObject("Tiles", &section);
  map->TilesParent = &tiles;
  built_.resize(static_cast<size_t>(map->Rows * map->Columns));
  for (int y = 0; y < map->Rows; ++y)
    for (int x = 0; x < map->Columns; ++x)
      if (char g = rows[static_cast<size_t>(y)][static_cast<size_t>(x)]; g != '.') {
        // Cells are stored row by row: with 5 columns, (2, 1) lands at index 1 * 5 + 2 = 7. Empty
        // cells keep their null pointer.
        built_[static_cast<size_t>(y * map->Columns + x)] = &Build(g, tiles, x, y).Owner();
      }
  world->Sections.emplace_back(map);
  // The occupants already stand under TilesParent at this point; keep the building loop ahead of
  // these calls.
  world->InitializeSection(*map, nullptr, 1);
  world->Ready = true;
  world->InitializeTiles(*map);
}

eng::Camera& MiniSection::AddCamera() {
  eng::SceneObject& o = engine.CreateObject("Camera");
  eng::Camera& cam = o.Add<eng::Camera>();
  cam.OrthographicSize = 40;
  // Integer division picks a cell, not the exact middle: 9 columns give column 4, 8 columns also
  // give column 4.
  eng::Vec3 centre = Centre(map->Columns / 2, map->Rows / 2);
  o.GetTransform().SetPosition({centre.x, centre.y, -10});
  // Until this is set, the world link answers GameCamera with null.
  worldLink.camera = &cam;
  return cam;
}

// Reads the list filled at construction, not the grid, and gives null for a cell that was '.'.
eng::SceneObject* MiniSection::Built(int x, int y) const {
  size_t i = static_cast<size_t>(y * map->Columns + x);
  return i < built_.size() ? built_[i] : nullptr;
}

// Searches the grid as it is now, so the order follows current cells, and a walker that no longer
// holds a cell is not found. Null when there is no match.
Walker* MiniSection::FirstWalker(char glyph) const {
  for (int y = 0; y < map->Rows; ++y)
    for (int x = 0; x < map->Columns; ++x)
      if (WorldObject* wo = At(x, y); wo && wo->Owner().Name()[0] == glyph && wo->Walker)
        return wo->Walker.Get();
  return nullptr;
}

// Flags are only raised here, never lowered, and other letters are ignored. "LD" raises Left and
// Down for the same frame.
void MiniSection::Frame(const std::string& flags) {
  for (char f : flags) {
    if (f == 'L') input->Left = true;
    if (f == 'R') input->Right = true;
    if (f == 'D') input->Down = true;
    if (f == 'U') input->Up = true;
  }
  engine.RunFrame();
}

void MiniSection::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// A step {"L", 10} runs 11 frames: one with Left raised, then ten that raise nothing.
void MiniSection::Play(std::initializer_list<Step> script) {
  for (const Step& step : script) {
    Frame(step.flags);
    Frames(step.frames);
  }
}

// Reads the current grid, so the result can be compared directly with rows written like the
// constructor's. A cell without an occupant becomes '.'.
std::vector<std::string> MiniSection::Dump() const {
  std::vector<std::string> out;
  for (int y = 0; y < map->Rows; ++y) {
    std::string row;
    for (int x = 0; x < map->Columns; ++x) {
      WorldObject* wo = At(x, y);
      row += wo ? wo->Owner().Name()[0] : '.';
    }
    out.push_back(row);
  }
  return out;
}

}  // namespace quarn::test
