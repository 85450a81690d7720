#include "game/effects/WorldView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/core/Game.hpp"
#include "game/effects/CellHash.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/GameArt.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/effects/PaletteShade.hpp"
#include "game/enemies/Birds.hpp"
#include "game/enemies/Dragon.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/Layer.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldCustomizer.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {
constexpr int kHalloweenBank = 16;
constexpr int kHeroineSearchFrames = 30;
constexpr float kCrusherReach = 6;
}  // namespace

void WorldView::Describe(eng::TypeBuilder<WorldView>& t) {
  t.Name("WorldView").Base<eng::Component>();
  t.Field("Backdrop", &WorldView::Backdrop);
  t.Field("BackdropRecipe", &WorldView::BackdropRecipe);
  t.Field("DollRecipe", &WorldView::DollRecipe);
  t.Field("DefaultCharacter", &WorldView::DefaultCharacter);
  t.Field("BadgeIcon", &WorldView::BadgeIcon);
  t.Field("Hidden", &WorldView::Hidden);
  t.Field("Sky", &WorldView::Sky);
  t.Field("LevelLooksFile", &WorldView::LevelLooksFile);
  t.Field("SeeThrough", &WorldView::SeeThrough);
}

void WorldView::OnEnable() {
  eng::Engine& engine = Owner().GetEngine();
  GameArt::Prepare(engine);
  objects_.reserve(1024);
  drawers_[size_t(DrawnAs::Tile)] = &tiles_;
  drawers_[size_t(DrawnAs::RewardCube)] = &rewards_;
  drawers_[size_t(DrawnAs::Loose)] = &loose_;
  drawers_[size_t(DrawnAs::Creature)] = &creatures_;
  drawers_[size_t(DrawnAs::Heroine)] = &heroine_;
  drawers_[size_t(DrawnAs::Crusher)] = &crushers_;
  worldMask_ = 1u | Layer::CubeMask() | Layer::DiggerMask() | Layer::EnemyMask() | Layer::CoinMask();
  drawer_ = engine.GetGraphics().AddDrawer(DrawLayer::Sky, [this] { Draw(); });
}

void WorldView::OnDisable() {
  Owner().GetEngine().GetGraphics().RemoveDrawer(drawer_);
  drawer_ = 0;
}

// Content fields may change between frames (tests set them after enabling): hand them on each frame.
void WorldView::Configure() {
  background_.Backdrop = BackdropRecipe;
  background_.Enabled = Backdrop;
  heroine_.Doll = DollRecipe;
  heroine_.DefaultCharacter = DefaultCharacter;
  rewards_.BadgeIcon = BadgeIcon;
  if (background_.SeeThrough != SeeThrough) background_.SeeThrough = SeeThrough;
  skyDrawer_.Enabled = Sky;
  if (looksLoaded_ != LevelLooksFile) LoadLooks();
  if (looksHidden_ != Hidden) {
    looksHidden_ = Hidden;
    looks_.SetHidden(Hidden);
  }
}

void WorldView::LoadLooks() {
  looksLoaded_ = LevelLooksFile;
  levelLooks_ = LevelLooks();
  if (LevelLooksFile.empty()) return;
  const eng::Json* doc = Owner().GetEngine().Assets().Data(LevelLooksFile);
  if (!doc || !levelLooks_.Load(*doc))
    eng::Log::Error("Level looks could not be read from " + LevelLooksFile);
}

// The day cycle of the game, else one in the scene (looked for now and then while there is none).
const WorldCustomizer* WorldView::Customizer() {
  if (Game::HasInstance()) return Game::Instance().CurrentCustomizer.Get();
  eng::Engine& engine = Owner().GetEngine();
  if (!customizer_ &&
      (lastCustomizerSearch_ == 0 || engine.FrameCount() >= lastCustomizerSearch_ + kHeroineSearchFrames)) {
    lastCustomizerSearch_ = std::max<uint64_t>(1, engine.FrameCount());
    customizer_ = engine.FindFirstLive<WorldCustomizer>();
  }
  return customizer_.Get();
}

// The flocks of the scene (looked for now and then while there are none).
const Birds* WorldView::FindBirds() {
  eng::Engine& engine = Owner().GetEngine();
  if (!birds_ && (lastBirdsSearch_ == 0 || engine.FrameCount() >= lastBirdsSearch_ + kHeroineSearchFrames)) {
    lastBirdsSearch_ = std::max<uint64_t>(1, engine.FrameCount());
    birds_ = engine.FindFirstLive<Birds>();
  }
  return birds_.Get();
}

// The level of the section under the middle of the view: the sky changes with the wall, as a level
// ends and the next begins.
int WorldView::LevelAt(float y) const {
  if (!World::HasInstance()) return 0;
  int level = World::Instance().LevelIndex();
  for (const eng::Ref<TileMap>& ref : World::Instance().Sections) {
    const TileMap* map = ref.Get();
    if (!map || !map->Owner().ActiveInTree()) continue;
    const float top = map->Owner().GetTransform().Position().y;
    if (y <= top && y >= top - float(map->Rows) * map->TileHeight) return map->Level;
  }
  return level;
}

void WorldView::UpdateSky(int level) {
  const bool gothic = ctx_.bank == kHalloweenBank;
  sky_.look = levelLooks_.Of(level);
  sky_.gothic = gothic;
  if (gothic) {
    const LevelLook& h = levelLooks_.Halloween();
    sky_.look.sky = h.sky;
    sky_.look.farHills = h.farHills;
    sky_.look.nearHills = h.nearHills;
  }
  const WorldCustomizer* c = Customizer();
  if (!c || c->DayKeyframes.empty()) {
    sky_.top = SkyState{}.top;
    sky_.bottom = SkyState{}.bottom;
    sky_.stars = 0, sky_.sun = 1, sky_.moon = 0, sky_.dayPhase = 0.5f;
    return;
  }
  sky_.top = c->SkyTopTarget;
  sky_.bottom = c->SkyBottomTarget;
  sky_.stars = c->StarsTarget;
  // Keyframes 0..3 are night, dawn, day and dusk: the sun is up by day, the moon by night, and both
  // stand low at dawn and dusk.
  const float twilight = 0.5f * (c->KeyframeFactor(1) + c->KeyframeFactor(3));
  sky_.sun = c->KeyframeFactor(WorldCustomizer::DayKeyframe) + twilight;
  sky_.moon = c->KeyframeFactor(0) + twilight;
  const float n = float(c->DayKeyframes.size());
  const float ring = c->DayCycle / n;
  sky_.dayPhase = ring - std::floor(ring);
}

int WorldView::Bank() const {
  return World::HasInstance() && World::Instance().CurrentWorld() == WorldEvent::Halloween ? kHalloweenBank
                                                                                           : 0;
}

void WorldView::Draw() {
  eng::Engine& engine = Owner().GetEngine();
  eng::Graphics& graphics = engine.GetGraphics();
  Configure();
  ctx_.list = &graphics.Stage(eng::Graphics::World).list;
  ctx_.art = &graphics.Art();
  ctx_.textures = &graphics.Textures();
  ctx_.names = &names_;
  ctx_.bank = Bank();
  ctx_.now = eng::Time::Now();
  ctx_.shade = eng::EngineLocal<PaletteShade>::Find(engine);
  background_.BeginFrame(ctx_);
  looks_.SetBorderIds(World::HasInstance() ? &World::Instance().BorderIds() : nullptr);
  drawnObjects_ = 0;
  eng::Camera::RenderAll(engine, [this](eng::Camera& camera) {
    // Cameras that see none of the world's layers (the interface's) get nothing from this view.
    ctx_.cameraMask = camera.CullingMask;
    if ((ctx_.cameraMask & worldMask_) == 0) return;
    eng::OrthoView v = camera.DrawView();
    v.clearColor = Clear;
    DrawCamera(ctx_.list->AddView(v), v);
  });
}

void WorldView::DrawCamera(int view, const eng::OrthoView& v) {
  ctx_.view = view;
  const float halfH = v.orthoSize, halfW = v.orthoSize * v.Aspect();
  ctx_.left = v.position.x - halfW - 1;
  ctx_.right = v.position.x + halfW + 1;
  ctx_.top = v.position.y + halfH + 1;
  ctx_.bottom = v.position.y - halfH - 1;
  heroineDrawn_ = 0;
  background_.BeginCamera();
  if (World::HasInstance()) {
    const TileMap* highest = nullptr;
    for (const eng::Ref<TileMap>& ref : World::Instance().Sections)
      if (const TileMap* map = ref.Get(); map && map->Owner().ActiveInTree()) {
        DrawSection(*map);
        if (!highest ||
            map->Owner().GetTransform().Position().y > highest->Owner().GetTransform().Position().y)
          highest = map;
      }
    if (highest) DrawAbove(*highest);
  } else {
    objects_.clear();
    Owner().GetAllInChildren<WorldObject>(objects_, eng::IncludeInactive::No);
    for (WorldObject* wo : objects_) DrawObject(*wo, nullptr);
  }
  DrawDragon();
  DrawLoneHeroine();
  particles_.Draw(ctx_, Owner().GetEngine().Particles());
  // The sky layer draws first whenever it is submitted: now the open panes are known. Without a tower
  // the whole view is sky.
  UpdateSky(LevelAt(v.position.y));
  const SkyPane whole{ctx_.left, ctx_.right, ctx_.bottom, ctx_.top};
  const std::span<const SkyPane> panes =
      World::HasInstance() ? background_.Panes() : std::span<const SkyPane>(&whole, 1);
  skyDrawer_.Draw(ctx_, sky_, v.position, panes);
  if (const Birds* birds = skyDrawer_.Enabled ? FindBirds() : nullptr)
    birdsDrawer_.Draw(ctx_, *birds, sky_.sun, v.position, panes);
}

// Over the topmost section the tower goes on as wall: the backdrop, and the outer walls of its first
// row carried up to the top of the view, so the start of a run shows stone rather than a void.
void WorldView::DrawAbove(const TileMap& top) {
  background_.DrawAbove(ctx_, top, levelLooks_.Of(top.Level).wall);
  const eng::Vec3 origin = top.Owner().GetTransform().Position();
  for (int x = 0; x < top.Columns; ++x) {
    const WorldObject* wo = top.TileAt(x, 0);
    if (!wo || !wo->Owner().ActiveInTree()) continue;
    const ObjectLook& look = looks_.Of(wo->Owner(), ctx_);
    if (!look.border || look.kind != DrawnAs::Tile) continue;
    const int variants = std::max(1, std::min(look.variants, 4));
    for (int y = -1;; --y) {
      const eng::Vec3 c = origin + top.LocalPosition({top.Index, x, y});
      if (c.y - top.TileHeight * 0.5f > ctx_.top) break;
      const int variant = int(CellHash(top.Index, x, y, 1) % uint32_t(variants));
      ctx_.Sprite(look.base[size_t(variant)], {c.x, c.y}, {top.TileWidth, top.TileHeight}, DrawLayer::Tiles,
                  0);
    }
  }
}

void WorldView::DrawSection(const TileMap& map) {
  const eng::Vec3 origin = map.Owner().GetTransform().Position();
  const float height = float(map.Rows) * map.TileHeight;
  // A crusher's arm reaches out of its section into the next: a section just out of view may still
  // show one, so only its crushers are drawn.
  if (origin.y - height > ctx_.top + kCrusherReach || origin.y < ctx_.bottom - kCrusherReach) return;
  if ((ctx_.cameraMask & eng::Engine::LayerMask(map.Owner().Layer())) == 0) return;
  const bool inView = origin.y - height <= ctx_.top && origin.y >= ctx_.bottom;
  if (inView) {
    const int first = std::max(0, int((origin.y - ctx_.top) / map.TileHeight));
    const int last = std::min(map.Rows - 1, int((origin.y - ctx_.bottom) / map.TileHeight));
    background_.DrawSection(ctx_, map, first, last, levelLooks_.Of(map.Level).wall);
    if (map.IsEnd) finalDragon_.Draw(ctx_, map);
  }
  objects_.clear();
  map.CollectObjects(objects_, true);
  for (WorldObject* wo : objects_)
    if (wo->Owner().ActiveInTree() && (inView || dynamic_cast<const ThwompCube*>(wo))) DrawObject(*wo, &map);
}

void WorldView::DrawObject(WorldObject& wo, const TileMap* map) {
  const eng::SceneObject& o = wo.Owner();
  const bool heroine = dynamic_cast<const Digger*>(&wo) != nullptr;  // drawn fallen, too
  if (!heroine && (!wo.Enabled() || wo.Broken())) {
    // A broken object is gone from the picture once its flash is over.
    const Breakable* b = o.Get<Breakable>();
    if (!b || !b->Flashing()) return;
  }
  if ((ctx_.cameraMask & eng::Engine::LayerMask(o.Layer())) == 0) return;
  const eng::Vec3 p = o.GetTransform().Position();
  const ObjectLook& look = looks_.Of(o, ctx_);
  // A crusher's arm reaches out of its base's cell: seen from farther off.
  const float reach = look.kind == DrawnAs::Crusher ? kCrusherReach : 0.0f;
  if (!ctx_.Sees({p.x, p.y}, reach)) return;
  IObjectDrawer* drawer = drawers_[size_t(look.kind)];
  if (!drawer) return;
  if (look.kind == DrawnAs::Heroine) heroineDrawn_ = o.InstanceId();
  ++drawnObjects_;
  drawer->Draw(ctx_, wo, map, look);
}

// The dragon lives outside the tower's sections, in a scene of its own: looked for now and then.
void WorldView::DrawDragon() {
  eng::Engine& engine = Owner().GetEngine();
  if (!dragonRef_ &&
      (lastDragonSearch_ == 0 || engine.FrameCount() >= lastDragonSearch_ + kHeroineSearchFrames)) {
    lastDragonSearch_ = std::max<uint64_t>(1, engine.FrameCount());
    dragonRef_ = engine.FindFirstLive<Dragon>();
  }
  const Dragon* dragon = dragonRef_.Get();
  if (!dragon || !dragon->Owner().ActiveInTree()) return;
  if ((ctx_.cameraMask & eng::Engine::LayerMask(dragon->Owner().Layer())) == 0) return;
  dragon_.Draw(ctx_, *dragon);
}

void WorldView::DrawLoneHeroine() {
  eng::Engine& engine = Owner().GetEngine();
  // She usually lives outside the sections; look for her again now and then while she is missing.
  if (!loneHeroine_ &&
      (lastHeroineSearch_ == 0 || engine.FrameCount() >= lastHeroineSearch_ + kHeroineSearchFrames)) {
    lastHeroineSearch_ = std::max<uint64_t>(1, engine.FrameCount());
    if (Digger* d = engine.FindFirstLive<Digger>())
      loneHeroine_ = &d->Owner();
    else if (HeroineLook* look = engine.FindFirstLive<HeroineLook>())
      loneHeroine_ = &look->Owner();
  }
  eng::SceneObject* o = loneHeroine_.Get();
  if (!o || !o->ActiveInTree() || heroineDrawn_ == o->InstanceId()) return;
  if ((ctx_.cameraMask & eng::Engine::LayerMask(o->Layer())) == 0) return;
  ++drawnObjects_;
  heroine_.DrawObject(ctx_, *o);
}

}  // namespace quarn
