// Level loading, section placement and the per-step streaming window of the World.
#include <algorithm>
#include <cmath>

#include "engine/assets/Cloner.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/render/Camera.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/Background.hpp"
#include "game/world/CubeRandomizer.hpp"
#include "game/world/Pool.hpp"
#include "game/world/SectionRandomize.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

#include "engine/fx/ParticleSystem.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// Widths step by two from 5, so 5, 7 and 9 give entries 0, 1 and 2. The result is not
// range-checked here; LoadingTemplate does that.
int World::LoadingIndex(int levelIndex) const {
  return (source_->LevelWidth(levelIndex) - 5) / 2;
}

eng::SceneObject* World::LoadingTemplate(int levelIndex) {
  int entry = LoadingIndex(levelIndex);
  if (entry >= 0 && entry < static_cast<int>(LoadingSections.size()))
    return LoadingSections[static_cast<size_t>(entry)].Get();
  // Broken content: the corridor simply stops growing. Said once, not every step.
  if (!loadingMissingLogged_)
    eng::Log::Error("No loading section for level " + std::to_string(levelIndex + 1), this);
  loadingMissingLogged_ = true;
  return nullptr;
}

// Prefers a waiting pool copy and clones the template when the pool has no such key or hands out
// nothing. The copy stays inactive until StreamWindow or the corridor code turns it on. Null means
// the section has no TileMap, and callers must skip it.
TileMap* World::InstantiateSection(eng::SceneObject& tmpl) {
  eng::SceneObject* copy = nullptr;
  if (Pool::HasInstance() && Pool::Instance().ContainsKey(tmpl.Name()))
    copy = Pool::Instance().Alloc(tmpl.Name());
  if (!copy) copy = &eng::Instantiate(tmpl, &Owner(), false);
  copy->SetActive(false);
  copy->SetParent(&Owner(), false);
  TileMap* map = copy->Get<TileMap>();
  if (!map) eng::Log::Error("Section with no tilemap " + copy->ToString(), copy);
  return map;
}

// Places one section under the previous one and settles its tiles. Index has to equal the
// section's position in Sections, because ReleaseSection uses it as a subscript; that holds as
// long as callers append in the same order as they initialize.
void World::InitializeSection(TileMap& map, TileMap* previous, float emptyWeight, bool aboveEnd) {
  map.Index = previous ? previous->Index + 1 : 0;
  if (previous) previous->NextMap = &map;
  map.Level = levelIndex_;
  map.PreviousMap = previous;
  map.NextMap = nullptr;
  // A pooled copy keeps the table from its last placement: compare before copying, which allocates.
  if (map.SideMatch() != sideMatch_) map.SideMatch() = sideMatch_;
  map.Owner().GetTransform().SetPosition(
      {-static_cast<float>(map.Columns) * map.TileWidth * 0.5f, FloorZero, 0});
  // FloorZero is the top of the next section and only moves down: after a first section of 10 rows
  // it is -10, and the next one is placed there.
  FloorZero -= static_cast<float>(map.Rows);
  map.InitTileCoords();
  map.CreateMatrix();
  randomizersScratch_.clear();
  // Inactive children must be included, since the whole copy is still switched off at this point.
  map.Owner().GetAllInChildren<CubeRandomizer>(randomizersScratch_, eng::IncludeInactive::Yes);
  for (CubeRandomizer* r : randomizersScratch_) r->Randomize(map);
  // The end's iron cap lies right under the last row of the section over it: steel there beside a gap
  // would close a pocket on the cap that she could never leave.
  if (SectionRandomize* rows = map.Owner().Get<SectionRandomize>())
    rows->Randomize(emptyWeight, rows->AllowLastUnbreakables && !aboveEnd);
  // The draw comes before the Flippable test, so every section uses up one random number whether
  // or not it can be mirrored.
  if (Owner().GetEngine().SharedRandom().Range(0, 2) == 1 && map.Flippable) FlipSection(map);
  ChooseStoreItems(map);
  // Built a second time because FlipSection may have given the tiles new coordinates since the
  // first build.
  map.CreateMatrix();
  // The section above gained its lower neighbour only now, so its sides are worked out here.
  // Nobody has done so yet for this section; the caller must do it for the last one placed.
  if (previous) InitializeTileSides(*previous);
}

// Appends to out without clearing it, and overwrites objectsScratch_, so a caller must not be
// walking that list.
template <class T>
void World::CollectTiles(TileMap& map, std::vector<T*>& out) {
  objectsScratch_.clear();
  map.CollectObjects(objectsScratch_, true);
  for (WorldObject* wo : objectsScratch_)
    if (auto* tile = dynamic_cast<T*>(wo)) out.push_back(tile);
}

void World::ChooseStoreItems(TileMap& map) {
  storeCubesScratch_.clear();
  CollectTiles(map, storeCubesScratch_);
  if (!storeCubesScratch_.empty()) StoreCube::ChooseItems(storeCubesScratch_);
}

// Thins out the section's power-up cubes, then deals the remaining ones from AvailablePowerUps.
// That list is used up across sections and refilled in Restart, so a kind is dealt once per entry.
// A lone cube is always removed.
void World::SetUpPowerUpCubes(TileMap& map) {
  std::vector<PowerUpCube*>& cubes = powerUpCubesScratch_;
  cubes.clear();
  CollectTiles(map, cubes);
  if (cubes.empty()) return;
  eng::Engine& engine = Owner().GetEngine();
  auto drop = [&engine](PowerUpCube& cube) {
    cube.RemoveCoord();
    engine.Destroy(cube.Owner());
  };
  // One cube goes at random, never the last of two or more.
  const int count = static_cast<int>(cubes.size());
  // The upper bound is exclusive: with three cubes k is 0 or 1, so the last cube survives this
  // draw.
  const int k = count == 1 ? 0 : engine.SharedRandom().Range(0, count - 1);
  drop(*cubes[static_cast<size_t>(k)]);
  cubes.erase(cubes.begin() + k);
  // Dealt from the last cube backwards, so if the kinds run out it is the earlier cubes that are
  // dropped.
  for (auto it = cubes.rbegin(); it != cubes.rend(); ++it) {
    if (AvailablePowerUps.empty()) {
      drop(**it);
      continue;
    }
    (*it)->Setup(AvailablePowerUps.front());
    AvailablePowerUps.erase(AvailablePowerUps.begin());
  }
}

// Mirrors the section left to right. Cell, open sides and world position must change together, or
// the matrix built afterwards would disagree with what is drawn.
void World::FlipSection(TileMap& map) {
  map.Flipped = true;
  eng::SceneObject* tiles = map.TilesParent ? map.TilesParent.Get() : &map.Owner();
  eng::Vec3 origin = map.Owner().GetTransform().Position();
  for (eng::SceneObject* child : tiles->Children()) {
    WorldObject* wo = child->Dead() ? nullptr : child->Get<WorldObject>();
    if (!wo) continue;
    // In a section 7 columns wide, x 1 becomes 5 and the middle column 3 stays. The row does not
    // change.
    wo->Coord = {map.Index, map.Columns - 1 - wo->Coord.x, wo->Coord.y};
    std::swap(wo->Outleft, wo->Outright);
    child->GetTransform().SetPosition(origin + map.LocalPosition(wo->Coord));
    if (eng::SceneObject* flip = wo->FlipContent.Get())
      flip->GetTransform().SetLocalRotation(eng::Quat::AngleAxis(180, {0, 1, 0}) *
                                            flip->GetTransform().LocalRotation());
    wo->Flip();
  }
}

// The flag makes a repeated call harmless, so a tile's Initialize does not run twice for one
// placement.
void World::InitializeTiles(TileMap& map) {
  if (map.Initialized) return;
  map.Initialized = true;
  objectsScratch_.clear();
  map.CollectObjects(objectsScratch_, true);
  for (WorldObject* wo : objectsScratch_) wo->Initialize();
}

void World::InitializeTileSides(TileMap& map) {
  objectsScratch_.clear();
  map.CollectObjects(objectsScratch_, true);
  for (WorldObject* wo : objectsScratch_) map.UpdateSides(wo);
}

// Used when the whole list is being thrown away: unlike ReleaseSection it neither offers the copy
// to the pool nor clears the entry in Sections, which Restart empties right after.
void World::DestroySection(TileMap& map) {
  map.Owner().SetActive(false);
  map.FreeBackground();
  map.FreeCoins();
  Owner().GetEngine().Destroy(map.Owner());
}

void World::OnStart() {
  // The tiles' effects are read now, before any fixed step breaks a tile and plays one.
  Owner().GetEngine().Particles().EnsureLoaded();
  // Whoever built the sections before the first frame (tests, tools) has started the world already.
  if (source_ && !sectionsBuilt_) StartRoutine(FirstFrame());
}

// Templates are built before the wait, so only the run itself depends on the heroine being there.
// Restart is reached once the link reports her.
eng::Routine World::FirstFrame() {
  source_->Load(*this);
  RestartSections();
  while (!link_->Digger()) co_await eng::NextFrame{};
  Restart();
}

// Rebuilds everything that depends on the current tower: placed sections, generated templates,
// pooled copies and corridor templates. It leaves the world not Ready; Restart must follow to
// start a run.
void World::RestartSections() {
  sectionsBuilt_ = true;
  loadingMissingLogged_ = false;
  Ready = false;
  ForgetIds();
  for (auto& s : Sections)
    if (TileMap* map = s.Get()) Owner().GetEngine().Destroy(map->Owner());
  Sections.clear();
  eng::Engine& engine = Owner().GetEngine();
  // The built templates live under this container, so the source has to forget them as well before
  // it is asked for new ones.
  if (eng::SceneObject* old = generatedSections_.Get()) engine.Destroy(*old);
  generatedSections_ = &engine.CreateObject("GeneratedSections", &Owner());
  if (source_) source_->ForgetBuilt();
  SetTemplates(CurrentTowerTemplates());
  if (Pool::HasInstance()) {
    Pool& pool = Pool::Instance();
    pool.Clear();
    // The children are copied to a list of their own first, so destroying them cannot disturb the
    // list being walked.
    if (eng::SceneObject* container = pool.PooledObjects.Get()) {
      std::vector<eng::SceneObject*> waiting(container->Children().begin(), container->Children().end());
      for (eng::SceneObject* o : waiting)
        if (!o->Dead()) engine.Destroy(*o);
    }
    // Relies on SetTemplates above: the name is looked up among the current tower's templates.
    if (eng::SceneObject* coin = FindTemplate("CoinCube")) pool.WarmUp("CoinCube", *coin, 20);
    // The tower's background pieces are pooled before any section asks for them.
    if (eng::SceneObject* bg = SetBackgroundTemplate(CurrentTowerTemplates()))
      if (Background* background = bg->Get<Background>()) {
        background->Initialize();
        background->WarmUpPool();
      }
  }
  LoadingSections.clear();
  if (source_) LoadingSections = source_->BuildLoadingSections(*this);
}

// Starts a run at the saved level, reusing the templates RestartSections built.
void World::Restart() {
  Ready = false;
  useLoadingSection_ = false;
  shouldGenerateRun_ = true;
  FloorZero = 0;
  SaveGame& save = SaveGame::Instance();
  int saved = save.WorldLevel();
  const int levels = source_ ? source_->LevelCount() : 0;
  if (saved < 1 || (levels > 0 && saved > levels)) {
    // A damaged save, or one from a longer tower (a cloud copy), names a level this tower does not
    // have: play a fresh run, and mend the save so the next start does not meet it again.
    eng::Log::Warning("Saved level " + std::to_string(saved) + " is not a level; starting a new run", this);
    saved = 1;
    save.SetWorldLevel(1);
    save.Save(false);
  }
  // The save counts from one and LoadSections loads levelIndex_ + 1, so this names the level
  // before the saved one. Saved level 3 gives 1, and index 2 is loaded; saved level 1 gives -1,
  // meaning nothing lies above.
  levelIndex_ = saved - 2;
  for (auto& s : Sections)
    if (TileMap* map = s.Get()) DestroySection(*map);
  Sections.clear();
  minActiveSection_ = maxActiveSection_ = 0;
  // A load still waiting on a frame would otherwise go on and append its sections to the new run.
  // It can no longer clear isLoading_ itself, so that is done below.
  if (loadRoutine_.Running()) StopRoutine(loadRoutine_);
  loadRoutine_ = {};
  isLoading_ = false;
  AvailablePowerUps = link_->OfferablePowerUps();
  if (source_) loadRoutine_ = StartRoutine(LoadSections());
}

// Draws a weight spread to both sides of 1. For u from -2 to 0 it is 1 / (1 - u), from a third up
// to 1; above 0 it is u + 1, up to 3.5. Both halves meet at 1.
float World::DrawEmptyWeight(eng::Random& random) {
  float u = random.Range(-2.0f, 2.5f);
  return u <= 0 ? -1.0f / (u - 1.0f) : u + 1.0f;
}

// Loads the level after levelIndex_ over many frames while the old corridor keeps growing under
// the player. Templates are built and copied first; only then does levelIndex_ advance and the new
// sections join Sections.
eng::Routine World::LoadSections() {
  isLoading_ = true;
  StartRoutine(CheckLoadingPerformance());
  const int next = levelIndex_ + 1;
  // One-based number of the level being loaded, so it equals LevelCount() for the last one;
  // UpdateLoadingSections compares it that way.
  loadingLevel_ = levelIndex_ + 2;
  link_->ShowInterstitial();
  const bool lastLevel = source_->LevelCount() == next + 1;

  if (Sections.empty() && levelIndex_ != -1) {
    // A run resumed at a later level starts behind a stretch of the previous level's corridor.
    int count = lastLevel ? 14 : 2;
    for (int i = 0; i < count; ++i) {
      eng::SceneObject* tmpl = LoadingTemplate(levelIndex_);
      TileMap* map = tmpl ? InstantiateSection(*tmpl) : nullptr;
      if (!map) break;
      map->DontDestroy = lastLevel;
      TileMap* previous = Sections.empty() ? nullptr : Sections.back().Get();
      Sections.emplace_back(map);
      InitializeSection(*map, previous, 1);
      InitializeTiles(*map);
      // Before the last level the corridor is shown at once instead of waiting for StreamWindow,
      // which does not run until Ready is set.
      if (lastLevel) {
        map->Owner().SetActive(true);
        map->SetupBackground();
      }
    }
  }
  if (shouldGenerateRun_) {
    source_->GenerateRun(*this);
    shouldGenerateRun_ = false;
  }
  if (next >= source_->GeneratedLevelCount()) {
    eng::Log::Error("Missing level index " + std::to_string(next), this);
    co_return;
  }
  co_await eng::RealSeconds(0.5);

  // Held as a Ref because the template may be destroyed during the waits below; it is tested again
  // after the pool has warmed up.
  eng::Ref<eng::SceneObject> loading = LoadingTemplate(next);
  if (loading && Pool::HasInstance()) {
    corridorCopies_ = CorridorPoolSize(next, *loading);
    co_await Pool::Instance().WarmUpRoutine(loading->Name(), loading, corridorCopies_);
    if (loading && Pool::HasInstance()) PrepareLoadingCopies(*loading);
  }
  co_await source_->BuildLevel(*this, next);

  co_await eng::NextFrame{};
  nextSections_.clear();
  templatesScratch_.clear();
  source_->LevelTemplates(next, templatesScratch_);
  // Copied into Refs because the loop waits a frame after each section, and a raw pointer could
  // not tell that its template had gone.
  std::vector<eng::Ref<eng::SceneObject>> templates(templatesScratch_.begin(), templatesScratch_.end());
  for (auto& tmpl : templates) {
    TileMap* map = tmpl ? InstantiateSection(*tmpl) : nullptr;
    if (map) {
      map->DontDestroy = lastLevel;
      nextSections_.emplace_back(map);
    }
    co_await eng::NextFrame{};
  }

  // From here the corridor must stop growing: a copy appended between the frames below would land
  // in the middle of the new level's sections.
  useLoadingSection_ = false;
  levelIndex_ = next;
  SaveGame::Instance().SetWorldLevel(levelIndex_ + 1);
  for (auto& s : nextSections_)
    if (s) s->SetEnabled(false);
  // One weight for the whole level, so its sections share the same character; corridor sections
  // use the neutral 1.
  float emptyWeight = DrawEmptyWeight(Owner().GetEngine().SharedRandom());
  eng::Log::Info("Empty weight: " + std::to_string(emptyWeight), this);

  if (link_->VideoAdShowing()) {
    link_->PauseGame(true);
    while (link_->VideoAdShowing()) co_await eng::NextFrame{};
    link_->PauseGame(false);
  }
  // Placed one section per frame to spread the cost. The previous section is read before the
  // append, since afterwards back() would be the new section itself.
  for (size_t i = 0; i < nextSections_.size(); ++i) {
    TileMap* map = nextSections_[i].Get();
    if (!map) continue;
    TileMap* previous = Sections.empty() ? nullptr : Sections.back().Get();
    Sections.emplace_back(map);
    TileMap* following = i + 1 < nextSections_.size() ? nextSections_[i + 1].Get() : nullptr;
    InitializeSection(*map, previous, emptyWeight, following && following->IsEnd);
    // Selector sections come only with a level's own sections, never with the corridor.
    SetUpPowerUpCubes(*map);
    co_await eng::NextFrame{};
  }
  // InitializeSection only finishes the sides of the section above, so the level's last section is
  // still open.
  if (!nextSections_.empty() && nextSections_.back()) InitializeTileSides(*nextSections_.back());
  // Tiles are initialized only after every section is placed and the surplus power-up cubes are
  // gone; coins follow after that.
  for (auto& s : nextSections_)
    if (s) InitializeTiles(*s);
  source_->SpawnCoins(*this);
  for (auto& s : nextSections_)
    if (s) s->SetEnabled(true);
  ReserveCorridorRoom();
  Ready = true;
  useLoadingSection_ = true;
  isLoading_ = false;
}

// Watches the frame times of a load during play and hides it behind the loading view if it
// stutters. The loop lasts as long as isLoading_, which therefore has to be set before this
// starts.
eng::Routine World::CheckLoadingPerformance() {
  if (!link_->Started() || !link_->GuiReady()) co_return;
  int bad = 0;
  while (isLoading_) {
    double before = eng::Time::RealNow();
    co_await eng::NextFrame{};
    if (eng::Time::RealNow() - before > 0.05) ++bad;
    // Two frames over 50 ms are enough, and they need not be consecutive. The corridor is extended
    // right here instead of waiting for the next fixed step.
    if (bad >= 2 && !link_->GamePaused()) {
      link_->PauseGame(true);
      link_->ShowLoadingView(true);
      UpdateLoadingSections();
    }
  }
  // Keeps the game paused if the pause view is open, so the end of a load does not resume a game
  // the player paused.
  if (link_->GamePaused() && !link_->PauseViewVisible()) link_->PauseGame(false);
  if (link_->LoadingViewVisible()) link_->ShowLoadingView(false);
}

// World heights of the screen's edges. On false the outputs are left untouched, so callers must
// give up for this step.
bool World::ScreenEdges(float& top, float& bottom) const {
  eng::Camera* cam = link_->GameCamera();
  if (!cam || cam->OrthographicSize == 0) return false;
  top = cam->ViewportToWorldPoint({0.5f, 1, 0}).y;
  bottom = cam->ViewportToWorldPoint({0.5f, 0, 0}).y;
  return true;
}

// Adds one corridor copy below last and shows it at once. Its own sides are worked out at the end,
// as no section lies under it yet; the next placement works them out again.
TileMap* World::AppendLoadingSection(TileMap* last, bool dontDestroy) {
  eng::SceneObject* tmpl = LoadingTemplate(levelIndex_);
  TileMap* map = tmpl ? InstantiateSection(*tmpl) : nullptr;
  if (!map) return nullptr;
  Sections.emplace_back(map);
  InitializeSection(*map, last, 1);
  InitializeTiles(*map);
  map->DontDestroy = dontDestroy;
  map->Owner().SetActive(true);
  map->SetupBackground();
  InitializeTileSides(*map);
  return map;
}

// Counts the copies that can be in use at once. With a screen 16 high, 5 rows of height 1 and a
// reach of 5, the span is 16 + 10 + 5 + 5 = 36, which needs 8 copies, plus one: 9.
int World::CorridorPoolSize(int levelIndex, const eng::SceneObject& loadingTemplate) const {
  const int least = std::max(LoadingPoolSize, 1);
  const TileMap* map = loadingTemplate.Get<TileMap>();
  float top = 0, bottom = 0;
  // The last level has no corridor of its own.
  if (!source_ || levelIndex + 1 >= source_->LevelCount()) return least;
  // Also keeps the division by the copy's height below from meeting zero.
  if (!map || map->Rows <= 0 || map->TileHeight <= 0 || !ScreenEdges(top, bottom)) return least;
  // The corridor below the level before the last grows furthest (see UpdateLoadingSections).
  const float reach = levelIndex + 2 == source_->LevelCount() ? 100.0f : 5.0f;
  const float rows = static_cast<float>(map->Rows);
  const float height = map->TileHeight * rows;
  // A passed copy goes back only once it lies a section's height above the screen (see StreamWindow), and
  // the corridor ends up to one copy past its reach below the screen.
  const float span = (top - bottom) + (map->TileHeight + 1) * rows + reach + height;
  // One more for the copy placed in the step before the oldest goes back.
  return std::max(least, static_cast<int>(std::ceil(span / height)) + 1);
}

// Does the costly part of placing corridor copies ahead of play: the free copies get the side
// table now, and the scratch lists get their room from the template's size.
void World::PrepareLoadingCopies(eng::SceneObject& loadingTemplate) {
  copiesScratch_.clear();
  Pool::Instance().FreeCopies(loadingTemplate.Name(), copiesScratch_);
  for (eng::SceneObject* copy : copiesScratch_)
    if (TileMap* map = copy->Get<TileMap>()) map->PrepareCopy(sideMatch_);
  copiesScratch_.clear();
  const TileMap* map = loadingTemplate.Get<TileMap>();
  if (!map) return;
  objectsScratch_.clear();
  map->CollectObjects(objectsScratch_, false);
  // The template's objects plus one for each cell: 20 objects in a 7 by 6 section give room for
  // 62.
  const size_t room = objectsScratch_.size() + static_cast<size_t>(std::max(map->Columns * map->Rows, 0));
  objectsScratch_.clear();
  objectsScratch_.reserve(room);
  randomizersScratch_.reserve(room);
}

void World::ReserveCorridorRoom() {
  // Each copy of the corridor placed in a step takes an entry of Sections and a child of the world; the
  // corridor can grow by as many again while the next level loads behind it.
  const size_t more = 2 * static_cast<size_t>(std::max(corridorCopies_, 1));
  const size_t room = Sections.size() + more;
  // At least doubles, so that not every level moves the list. With 30 sections, 9 copies and a
  // capacity of 32, 48 are needed and 64 are reserved.
  if (Sections.capacity() < room) Sections.reserve(std::max(room, 2 * Sections.capacity()));
  Owner().ReserveChildren(Owner().Children().size() + more);
}

// Keeps the corridor reaching below the screen until the next level's sections take over. The last
// level has none. At most ten copies are added per call, so a long reach may be filled over
// several steps.
void World::UpdateLoadingSections() {
  if (!useLoadingSection_ || !source_ || levelIndex_ + 1 >= source_->LevelCount()) return;
  float top = 0, bottom = 0;
  if (!ScreenEdges(top, bottom)) return;
  for (int i = 0; i < 10; ++i) {
    TileMap* last = Sections.empty() ? nullptr : Sections.back().Get();
    if (!last) return;
    float lastBottom =
        last->Owner().GetTransform().Position().y - last->TileHeight * static_cast<float>(last->Rows);
    bool finalLevel = loadingLevel_ == source_->LevelCount();
    // With the screen's bottom at -8 and a reach of 5, a corridor ending at -12 gets another copy,
    // and one ending at -14 is long enough.
    if (lastBottom < bottom - (finalLevel ? 100.0f : 5.0f)) return;
    if (!AppendLoadingSection(last, finalLevel)) return;
  }
}

// The level counts as complete once the heroine stands in the corridor below it. The corridor
// above carries the previous level's number and is ruled out by the Level test; isLoading_
// prevents a second load.
void World::LevelCompleteCheck() {
  WorldObject* digger = link_->Digger();
  if (!digger || isLoading_) return;
  TileMap* map = GetSection(digger->Coord.Section);
  if (!map || !map->IsLoadingSection || map->Level != levelIndex_) return;
  loadRoutine_ = StartRoutine(LoadSections());
  link_->OnLevelComplete();
}

// The link is told first, while the section is still active and its enemies can be counted. The
// entry in Sections is set to null and not erased, because erasing would shift later sections away
// from their Index.
void World::ReleaseSection(TileMap& map) {
  link_->OnSectionReleased(map);
  map.Owner().SetActive(false);
  map.FreeBackground();
  map.FreeCoins();
  int index = map.Index;
  if (Pool::HasInstance() && Pool::Instance().ContainsKey(map.Owner().Name()))
    Pool::Instance().Free(&map.Owner());
  else
    Owner().GetEngine().Destroy(map.Owner());
  Sections[static_cast<size_t>(index)] = nullptr;
}

// Releases sections that have passed above the screen and activates those coming into view from
// below. With nothing active, the minimum ends as count and the maximum as 0, an empty range.
void World::StreamWindow(float top, float bottom) {
  int count = static_cast<int>(Sections.size());
  int keepFrom = count;
  // A chicken holds the sections from its own on only while it stands in one of them.
  if (WorldObject* chicken = link_->LiveChicken(); chicken && IsCoordValid(chicken->Coord))
    keepFrom = chicken->Coord.Section;
  minActiveSection_ = count;
  maxActiveSection_ = 0;
  for (int i = count - 1; i >= 0; --i) {
    TileMap* map = Sections[static_cast<size_t>(i)].Get();
    if (!map) continue;
    float y = map->Owner().GetTransform().Position().y;
    float sectionTop = y + map->TileHeight;
    // Leaves a margin of one section: at y -20 with 6 rows of height 1 the tiles end at -26, but
    // the section is released only once the screen's top is below -32.
    float sectionBottom = y - (map->TileHeight + 1) * static_cast<float>(map->Rows);
    if (top < sectionBottom) {
      // With the chicken in section 3, passed sections 0 to 2 may go while 3 and later stay
      // active.
      if (map->Index < keepFrom && !map->DontDestroy) {
        ReleaseSection(*map);
        continue;
      }
    } else if (sectionTop >= bottom && !map->Owner().ActiveSelf()) {
      map->Owner().SetActive(true);
      map->SetupBackground();
    }
    if (map->Owner().ActiveSelf()) {
      minActiveSection_ = std::min(minActiveSection_, map->Index);
      maxActiveSection_ = std::max(maxActiveSection_, map->Index);
    }
  }
}

// Growth runs before the window, so a corridor copy added in this step is already counted among
// the active sections.
void World::OnFixedStep() {
  if (!Ready) return;
  float top = 0, bottom = 0;
  if (!ScreenEdges(top, bottom)) return;
  LevelCompleteCheck();
  UpdateLoadingSections();
  StreamWindow(top, bottom);
}

}  // namespace quarn
