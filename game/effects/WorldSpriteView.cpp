/*
 * Once a frame, turns the live game world into sprite entries on the engine's draw list, one view
 * per camera that sees a world layer. Control runs from Draw through DrawView and DrawSection to
 * DrawObject and its helpers, which all end in Sprite. The outer steps set shared state that the
 * inner ones read: the art bank, the camera mask, the view bounds and the border ids, so the
 * helpers work only inside that chain. Looks and doll sprites are resolved by name on first use
 * and cached, and small per-heroine records carry blows and facing from frame to frame.
 */
#include "game/effects/WorldSpriteView.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Mathx.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/render/Camera.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/DiggerAnimation.hpp"
#include "game/mechanics/GiftCube.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "game/world/Layer.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/TileParts.hpp"
#include "game/world/TileSide.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {
// Added to the look cache key, which keeps eight bits for the bank, so a bank number must stay
// below 256.
constexpr int kHalloweenBank = 16;
// A store cube's item hovers this far (in cube heights) over the cube's centre, above its pedestal,
// bobbing by kIconBob.
constexpr float kStoreIconLift = 0.24f;
constexpr float kIconBob = 0.03f;
constexpr const char* kDefaultCharacter = "Ivy";
// The order carries meaning: DrawHeroine takes index % 4 as left, right, up, down and index >= 4
// as a wall hit.
constexpr const char* kTriggerNames[8] = {"hitLeft",     "hitRight",     "hitUp",     "hitDown",
                                          "wallHitLeft", "wallHitRight", "wallHitUp", "wallHitDown"};

// Same cell and salt give the same number every frame, so random-looking choices hold still
// without being stored. Callers pass different salts (1 tile variant, 3 coin phase, 5 icon phase,
// 7 backdrop, 11 to 14 ornaments) so that one choice does not follow another. The arithmetic is
// unsigned, so overflow simply wraps.
uint32_t CellHash(int section, int x, int y, uint32_t salt) {
  uint32_t h =
      uint32_t(section) * 73856093u ^ uint32_t(x) * 19349663u ^ uint32_t(y) * 83492791u ^ salt * 2654435761u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// The creature's heading: creatures are drawn facing right.
bool FacesLeft(const eng::SceneObject& o) {
  // Velocity decides first, with a dead zone of 0.01 so that a nearly still creature does not
  // flicker between headings; inside it the intended Direction decides. Rotation counts only for
  // objects without a Movable: half a turn about the vertical axis takes x from 1 to -1, below the
  // -0.5 limit.
  const Movable* m = o.Get<Movable>();
  if (m && m->Velocity.x < -0.01f) return true;
  if (m && m->Velocity.x > 0.01f) return false;
  if (m) return m->Direction.x < 0;
  // A perched creature turned about the vertical axis looks the other way.
  return (o.GetTransform().Rotation() * eng::Vec3{1, 0, 0}).x < -0.5f;
}

// How a creature shows what it is about to do: asleep it is dim and breathes slowly; winding up an
// attack it flushes red and shivers toward the way it faces, so the player sees the blow coming.
void CreatureMood(const Enemy& enemy, bool facesLeft, eng::Vec2& at, eng::Rgba& tint) {
  const float t = eng::Time::Now();
  // Sleep is tested first and returns, so a sleeping follower never gets the attack flush.
  if (const auto* follower = dynamic_cast<const EnemyFollow*>(&enemy); follower && follower->Asleep()) {
    tint = {150, 150, 190, 255};
    at.y += 0.025f * std::sin(t * 2.0f);
    return;
  }
  if (!enemy.Attacking()) return;
  // Runs between 0 and 1, a little under five times a second.
  const float pulse = 0.5f + 0.5f * std::sin(t * 30.0f);
  // Green and blue swing between 110 and 180 while red keeps the caller's 255, which reads as a
  // red flush.
  tint.g = tint.b = uint8_t(110 + 70 * pulse);
  at.x += (facesLeft ? -1.0f : 1.0f) * 0.06f * pulse;
}

// The object's own turn about the view axis, as a signed angle.
float Roll(const eng::SceneObject& o) {
  float z = o.GetTransform().Rotation().EulerAngles().z;
  // Brings the angle into the signed range: 350 becomes -10. Turns smaller than 0.01 degrees are
  // then returned as exactly 0.
  if (z > 180) z -= 360;
  return std::abs(z) < 0.01f ? 0.0f : z;
}
}  // namespace

void WorldSpriteView::Describe(eng::TypeBuilder<WorldSpriteView>& t) {
  t.Name("WorldSpriteView").Base<eng::Component>();
  t.Field("Backdrop", &WorldSpriteView::Backdrop);
}

// The library belongs to the engine, not to this view, so several views and UploadArt share it.
// The Built check makes repeated calls cheap; the first one pays for loading and building.
eng::ArtLibrary& WorldSpriteView::Art(eng::Engine& engine) {
  eng::ArtLibrary& art = eng::EngineLocal<eng::ArtLibrary>::Of(engine);
  if (!art.Built()) {
    art.Load(engine.Assets(), "art");
    art.Build();
    eng::Log::Info("Art built: " + std::to_string(art.SpriteCount()) + " sprites on " +
                   std::to_string(art.PageCount()) + " atlas pages");
  }
  return art;
}

void WorldSpriteView::UploadArt(eng::Engine& engine, eng::IRenderOut& out) {
  // Going through Art builds the library if no view has been enabled yet, so the upload does not
  // depend on that order.
  eng::ArtLibrary& art = Art(engine);
  art.Upload(out);
#ifndef NDEBUG
  if (const char* folder = std::getenv("QUARN_ATLAS_DIR"); folder && *folder) art.WritePages(out, folder);
#endif
}

void WorldSpriteView::Alias(const std::string& objectName, const std::string& recipe) {
  aliases_[eng::NameId(objectName).Id()] = recipe;
  // Looks are cached under the object's own name, so one resolved before the alias would go on
  // showing the old recipe. Clearing also ends the life of references handed out by LookOf.
  looks_.clear();
}

void WorldSpriteView::OnEnable() {
  eng::Engine& engine = Owner().GetEngine();
  // Set before the system is registered, because Draw and everything below it use art_ without a
  // null check.
  art_ = &Art(engine);
  objects_.reserve(1024);
  looks_.reserve(128);
  // Names become ids once here, so the per-frame animation queries need no strings.
  for (int i = 0; i < 8; ++i) triggers_[size_t(i)] = eng::NameId(kTriggerNames[i]);
  moving_ = eng::NameId("moving");
  falling_ = eng::NameId("falling");
  parachute_ = eng::NameId("parachute");
  hammerfall_ = eng::NameId("hammerfall");
  wallName_ = eng::NameId("Wall");
  worldMask_ = 1u | Layer::CubeMask() | Layer::DiggerMask() | Layer::EnemyMask() | Layer::CoinMask();
  // The callback captures this, so the registration must not outlive the component; OnDisable
  // removes it by the id kept here.
  system_ = engine.AddSystem(eng::Phase::Output, 0, [this] { Draw(); });
}

void WorldSpriteView::OnDisable() {
  Owner().GetEngine().RemoveSystem(system_);
  system_ = 0;
}

// Answers for the camera being drawn at the moment: cameraMask_ is replaced for each camera in
// Draw.
bool WorldSpriteView::Seen(const eng::SceneObject& o) const {
  return (cameraMask_ & eng::Engine::LayerMask(o.Layer())) != 0;
}

// Without a World the plain bank 0 is used, which is also the fallback for art that has no
// Halloween version.
int WorldSpriteView::Bank() const {
  return World::HasInstance() && World::Instance().CurrentWorld() == WorldEvent::Halloween ? kHalloweenBank
                                                                                           : 0;
}

void WorldSpriteView::Draw() {
  eng::Engine& engine = Owner().GetEngine();
  // Leaves before the counter is reset, so DrawnObjects keeps the value of the last frame that was
  // drawn.
  if (!engine.PictureWanted()) return;
  list_ = &engine.FrameDrawList();
  const int bank = Bank();
  // The wall sprites are looked up again only when the bank changes, or while the first one has
  // not been found. The look cache needs no such step, as its key contains the bank.
  if (bank != bank_ || backdrop_[0] < 0) {
    bank_ = bank;
    for (int i = 0; i < 3; ++i) {
      backdrop_[i] = art_->Find("Wall", i, bank_);
      if (backdrop_[i] < 0) backdrop_[i] = art_->Find("Wall", i, 0);
    }
  }
  // Reset once per frame, not per camera: an object visible to two cameras counts twice.
  drawnObjects_ = 0;
  eng::Camera::RenderAll(engine, [this](eng::Camera& camera) {
    // Cameras that see none of the world's layers (the GUI's) get nothing from this view.
    cameraMask_ = camera.CullingMask;
    if ((cameraMask_ & worldMask_) == 0) return;
    eng::OrthoView v = camera.DrawView();
    v.clearColor = Clear;
    DrawView(list_->AddView(v), v);
  });
}

void WorldSpriteView::DrawView(int view, const eng::OrthoView& v) {
  // orthoSize is half the view's height. The extra unit on each side is there because objects are
  // tested by their centre: with the camera at y 0 and size 5, centres from -6 to 6 pass, so one
  // just past the edge still shows its visible part.
  const float halfH = v.orthoSize, halfW = v.orthoSize * v.Aspect();
  left_ = v.position.x - halfW - 1;
  right_ = v.position.x + halfW + 1;
  top_ = v.position.y + halfH + 1;
  bottom_ = v.position.y - halfH - 1;
  // Cleared per view, so that each camera gets the heroine once, from her section or from
  // DrawLoneHeroine.
  heroineDrawn_ = 0;
  if (World::HasInstance()) {
    World& world = World::Instance();
    borderIds_ = &world.BorderIds();
    for (const eng::Ref<TileMap>& ref : world.Sections)
      if (const TileMap* map = ref.Get(); map && map->Owner().ActiveInTree()) DrawSection(view, *map);
  } else {
    // Null switches off the border test in DrawObject, since without a World there is no list to
    // compare with.
    borderIds_ = nullptr;
    // objects_ is a scratch buffer shared with DrawSection and kept between frames for its
    // capacity; it must be emptied before each fill.
    objects_.clear();
    Owner().GetAllInChildren<WorldObject>(objects_, eng::IncludeInactive::No);
    for (WorldObject* wo : objects_)
      if (wo->Enabled()) DrawObject(view, *wo, nullptr);
  }
  // Comes last because it relies on heroineDrawn_ to tell whether the objects above already
  // included her.
  DrawLoneHeroine(view);
}

void WorldSpriteView::DrawLoneHeroine(int view) {
  eng::Engine& engine = Owner().GetEngine();
  // She usually lives outside the sections; look for her again now and then while she is missing.
  if (!loneHeroine_ && (lastHeroineSearch_ == 0 || engine.FrameCount() >= lastHeroineSearch_ + 30)) {
    // 0 stands for "never searched", so a search made in frame 0 is recorded as 1.
    lastHeroineSearch_ = std::max<uint64_t>(1, engine.FrameCount());
    if (Digger* d = engine.FindFirstLive<Digger>())
      loneHeroine_ = &d->Owner();
    else if (HeroineLook* look = engine.FindFirstLive<HeroineLook>())
      loneHeroine_ = &look->Owner();
  }
  eng::SceneObject* o = loneHeroine_.Get();
  // The id check keeps her from being drawn twice in one view. The Digger may be null here, when
  // she was found by her HeroineLook alone; DrawHeroine allows for that.
  if (o && o->ActiveInTree() && heroineDrawn_ != o->InstanceId()) DrawHeroine(view, *o, o->Get<Digger>());
}

void WorldSpriteView::DrawSection(int view, const TileMap& map) {
  const eng::Vec3 origin = map.Owner().GetTransform().Position();
  const float height = float(map.Rows) * map.TileHeight;
  // The origin lies on the section's top edge and rows run downward, so the section covers
  // origin.y - height to origin.y.
  if (origin.y - height > top_ || origin.y < bottom_ || !Seen(map.Owner())) return;
  // Only rows within the view are walked. With the origin at y 10, tiles 1 high and bounds 6 and
  // -6, the rows are 4 to 16, cut to the section's last row. A section starting below the view's
  // top gives a value of 0 or less and begins at row 0.
  const int first = std::max(0, int((origin.y - top_) / map.TileHeight));
  const int last = std::min(map.Rows - 1, int((origin.y - bottom_) / map.TileHeight));
  if (Backdrop && backdrop_[0] >= 0)
    for (int y = first; y <= last; ++y)
      for (int x = 0; x < map.Columns; ++x) {
        const eng::Vec3 c = origin + map.LocalPosition({map.Index, x, y});
        const int variant = int(CellHash(map.Index, x, y, 7) % 3u);
        // A missing variant falls back to the first sprite, which the check before the loops has
        // shown to exist.
        const int id = backdrop_[variant] >= 0 ? backdrop_[variant] : backdrop_[0];
        Sprite(view, id, {c.x, c.y}, {map.TileWidth, map.TileHeight}, DrawLayer::Background, 0);
      }
  DrawFeatures(view, map, first, last);
  // Every object of the section is collected, not just those in the visible rows; DrawObject tests
  // each against the view.
  objects_.clear();
  map.CollectObjects(objects_, true);
  for (WorldObject* wo : objects_)
    if (wo->Enabled() && wo->Owner().ActiveInTree()) DrawObject(view, *wo, &map);
}

// The background pieces the section placed in its cells (windows, torches, banners...), each once even
// when it covers several cells. Plain wall pieces look like the backdrop already drawn.
void WorldSpriteView::DrawFeatures(int view, const TileMap& map, int first, int last) {
  // The lookup below trusts this size: an unfilled or mismatched matrix would be read out of
  // bounds.
  if (map.BackgroundMatrix.size() != size_t(map.Columns) * size_t(map.Rows)) return;
  // Ids already handled in this call. A fixed array on the stack avoids a heap allocation per
  // section and frame.
  std::array<uint32_t, 64> seen{};
  size_t count = 0;
  for (int x = 0; x < map.Columns; ++x)
    for (int y = first; y <= last; ++y) {
      // The matrix is stored column by column: with 20 rows, cell x 2, y 3 is entry 43. A piece is
      // found through any of its visible cells but drawn at its own position, so one partly out of
      // view still appears whole.
      const eng::SceneObject* piece = map.BackgroundMatrix[size_t(x * map.Rows + y)].Get();
      if (!piece || !piece->ActiveInTree() || piece->NameKey() == wallName_) continue;
      const uint32_t id = piece->InstanceId();
      if (std::find(seen.begin(), seen.begin() + long(count), id) != seen.begin() + long(count)) continue;
      if (count < seen.size()) seen[count++] = id;
      const Look& look = LookOf(*piece);
      if (look.hidden) continue;
      const eng::Vec3 p = piece->GetTransform().Position();
      const eng::Vec3 sc = piece->GetTransform().LossyScale();
      Sprite(view, look.base[0], {p.x, p.y}, {std::abs(sc.x), std::abs(sc.y)}, DrawLayer::Background, -0.5f);
    }
}

void WorldSpriteView::DrawObject(int view, WorldObject& wo, const TileMap* map) {
  // The heroine is sent off before the Broken test, so she is drawn even when broken; DrawHeroine
  // makes its own visibility checks.
  if (auto* d = dynamic_cast<Digger*>(&wo)) {
    DrawHeroine(view, d->Owner(), d);
    return;
  }
  if (wo.Broken()) return;
  const eng::SceneObject& o = wo.Owner();
  if (!Seen(o)) return;
  const eng::Vec3 p = o.GetTransform().Position();
  if (p.x < left_ || p.x > right_ || p.y < bottom_ || p.y > top_) return;
  const Look& look = LookOf(o);
  if (look.hidden) return;
  const eng::Vec3 s = o.GetTransform().LossyScale();
  // Negative scales are made positive because mirroring is decided separately, by the flip flag.
  const eng::Vec2 scale{std::abs(s.x), std::abs(s.y)};
  ++drawnObjects_;
  bool border = false;
  // Empty ids are skipped, or every object without a template id would count as border.
  if (borderIds_)
    for (const std::string& id : *borderIds_) border = border || (!id.empty() && id == wo.TemplateId);
  // Any one of the three makes it a tile: hermetic, listed as border, or having edge art. Tiles
  // take no roll, flip or tint, so this path returns before those are worked out.
  if (wo.Hermetic || border || look.side[0] >= 0) {
    DrawTile(view, wo, map, look, {p.x, p.y}, scale);
    if (look.holdsItem) DrawHeldIcon(view, wo, scale);
    return;
  }
  const bool creature = o.Get<Movable>() != nullptr;
  eng::Vec2 at{p.x, p.y};
  eng::Rgba tint{255, 255, 255, 255};
  if (wo.WorldObjectType == WorldObjectType::Coin) {
    // Fireflies bob and flicker, each on its own phase.
    const float phase = float(CellHash(wo.Coord.Section, wo.Coord.x, wo.Coord.y, 3) % 628u) / 100.0f;
    const float t = eng::Time::Now();
    at.y += 0.05f * std::sin(t * 2.5f + phase);
    // Alpha runs from 215 to 255, the most a byte holds, so the conversion cannot wrap.
    tint.a = uint8_t(215 + 40 * (0.5f + 0.5f * std::sin(t * 11.0f + phase * 3)));
  }
  const bool facesLeft = FacesLeft(o);
  if (creature)
    if (const auto* enemy = dynamic_cast<const Enemy*>(&wo)) CreatureMood(*enemy, facesLeft, at, tint);
  const float roll = Roll(o), depth = creature ? -0.5f : 0.0f;
  // The legs get a depth of their own, 0.05 off the body's, to keep the two apart within the
  // layer.
  if (look.leg >= 0) DrawLegs(view, look, at, scale, roll, depth + 0.05f, o.InstanceId());
  Sprite(view, look.base[0], at, scale, DrawLayer::Loose, depth, roll, facesLeft, tint);
}

// The item a reward cube holds: the icon objects under its icon parent, each drawn by its own art at
// its own place and scale, over the tiles. A store cube's item floats above the pedestal; power-up and
// gift cubes show theirs on their face.
void WorldSpriteView::DrawHeldIcon(int view, const WorldObject& wo, eng::Vec2 cubeScale) {
  const eng::SceneObject* parent = nullptr;
  float lift = 0;
  if (const auto* store = dynamic_cast<const StoreCube*>(&wo)) {
    parent = store->IconParent.Get();
    lift = kStoreIconLift;
  } else if (const auto* powerUp = dynamic_cast<const PowerUpCube*>(&wo)) {
    parent = powerUp->IconParent.Get();
  } else if (const auto* gift = dynamic_cast<const GiftCube*>(&wo)) {
    parent = gift->IconParent.Get();
  }
  // Also ends the call for a cube of none of the three kinds, as parent is then still null.
  if (!parent || !parent->ActiveInTree()) return;
  const Coord c = wo.Coord;
  for (const eng::SceneObject* icon : parent->Children()) {
    // The icon's own flag is enough here, because the parent has just been found active in the
    // tree.
    if (icon->Dead() || !icon->ActiveSelf()) continue;
    const Look& look = LookOf(*icon);
    if (look.hidden) continue;
    const eng::Vec3 p = icon->GetTransform().Position();
    const eng::Vec3 s = icon->GetTransform().LossyScale();
    eng::Vec2 at{p.x, p.y};
    if (lift > 0) {
      // Seeded by the cube's cell, not the icon, so several icons of one cube bob together.
      const float phase = float(CellHash(c.Section, c.x, c.y, 5) % 628u) / 100.0f;
      // For a cube of height 1 the item floats between 0.21 and 0.27 above its own position.
      at.y += (lift + kIconBob * std::sin(eng::Time::Now() * 2.2f + phase)) * cubeScale.y;
    }
    Sprite(view, look.base[0], at, {std::abs(s.x), std::abs(s.y)}, DrawLayer::Loose, 0.1f);
  }
}

// Four legs a side, each swaying on a sine with its own phase; the whole set turns with the body.
void WorldSpriteView::DrawLegs(int view, const Look& look, eng::Vec2 at, eng::Vec2 scale, float roll,
                               float depth, uint32_t seed) {
  // Shifts the clock by 0 to 9.6 seconds depending on the creature, so that neighbours do not walk
  // in step.
  const float t = eng::Time::Now() + float(seed % 97u) * 0.1f;
  const float c = std::cos(roll * eng::Mathx::Deg2Rad), s = std::sin(roll * eng::Mathx::Deg2Rad);
  for (int i = 0; i < 4; ++i)
    for (int side = -1; side <= 1; side += 2) {
      const eng::Vec2 hip{0.05f * float(side) * scale.x, (0.03f - 0.035f * float(i)) * scale.y};
      // The hip is turned with the body before it is added to the centre; otherwise the legs would
      // come away from a rolled creature.
      const eng::Vec2 turned{hip.x * c - hip.y * s, hip.x * s + hip.y * c};
      // The half-turn offset for the left side and the sign of side in the next line cancel out,
      // so both legs of a pair swing the same way round.
      const float sway = 12.0f * std::sin(t * 9.0f + float(i) * 1.6f + (side < 0 ? 3.1416f : 0.0f));
      // Rest angles fan out as 35, 13, -9 and -31 degrees, mirrored on the left, with up to 12
      // degrees of sway.
      const float angle = (35.0f - 22.0f * float(i) + sway) * float(side);
      Sprite(view, look.leg, at + turned, scale, DrawLayer::Loose, depth, angle + roll, side < 0);
    }
}

void WorldSpriteView::DrawTile(int view, const WorldObject& wo, const TileMap* map, const Look& look,
                               eng::Vec2 at, eng::Vec2 scale) {
  const Coord c = wo.Coord;
  // Kept within 1 to 4: base has four entries, and a missing recipe reports 0 variants, which
  // would make the remainder below divide by zero.
  const int variants = std::max(1, std::min(look.variants, 4));
  const int variant = int(CellHash(c.Section, c.x, c.y, 1) % uint32_t(variants));
  Sprite(view, look.base[size_t(variant)], at, scale, DrawLayer::Tiles, 0);
  // Saves the neighbour lookup for tiles without dressing; the first entry of each set stands for
  // the whole set.
  if (!map || (look.side[0] < 0 && look.joint[0] < 0 && look.ornament[0] < 0)) return;
  const TileMap::Around around = map->GetTilesAround(c);
  // The order top, right, down, left must match bits below and the side, joint and ornament
  // arrays, as k indexes them all.
  const WorldObject* next[4] = {around.Top, around.Right, around.Down, around.Left};
  constexpr TileSide bits[4] = {TileSide::Top, TileSide::Right, TileSide::Down, TileSide::Left};
  // Ornaments grow on the sides that were open when the tile was first dressed; without a dressing
  // record, on the sides open now.
  const TileParts* parts = nullptr;
  // Stops at the first reference that still resolves; if none does, parts ends up null.
  for (const eng::Ref<TileParts>& ref : wo.TileParts)
    if ((parts = ref.Get())) break;
  for (size_t k = 0; k < 4; ++k) {
    const bool same = SameMaterial(wo, next[k], map);
    if (same && look.joint[k] >= 0) Sprite(view, look.joint[k], at, scale, DrawLayer::Tiles, -0.1f);
    if (!same && look.side[k] >= 0) Sprite(view, look.side[k], at, scale, DrawLayer::Tiles, -0.1f);
    const uint32_t chance = k == 0 ? 40u : 12u;  // moss and cobwebs gather on top
    const bool open = parts ? Any(parts->InitialEmptySides() & bits[k]) : !next[k];
    // The roll is hashed per cell and side, so an ornament stays put from frame to frame. About 40
    // in 100 open tops carry one, and 12 in 100 of the other open sides.
    if (open && look.ornament[k] >= 0 && CellHash(c.Section, c.x, c.y, 11 + uint32_t(k)) % 100u < chance)
      Sprite(view, look.ornament[k], at, scale, DrawLayer::Tiles, -0.2f);
  }
}

bool WorldSpriteView::SameMaterial(const WorldObject& a, const WorldObject* b, const TileMap* map) const {
  // A broken neighbour counts as absent, so the tile shows its edge there as soon as the neighbour
  // breaks.
  if (!b || b->Broken()) return false;
  // If either template id is missing, the two are compared by object name instead.
  if (a.TemplateId.empty() || b->TemplateId.empty()) return a.Owner().NameKey() == b->Owner().NameKey();
  return map ? map->Matches(a.TemplateId, b->TemplateId) : a.TemplateId == b->TemplateId;
}

const WorldSpriteView::Look& WorldSpriteView::LookOf(const eng::SceneObject& o) {
  // The name id sits above the low eight bits, which hold the bank: id 5 in bank 16 gives 1296.
  // Each bank thus has its own entry.
  const uint64_t key = (uint64_t(o.NameKey().Id()) << 8) | uint64_t(bank_);
  if (auto it = looks_.find(key); it != looks_.end()) return it->second;
  auto alias = aliases_.find(o.NameKey().Id());
  const std::string& name = alias != aliases_.end() ? alias->second : o.Name();
  Look look;
  auto find = [&](const std::string& recipe, int variant) {
    const int id = art_->Find(recipe, variant, bank_);
    return id >= 0 ? id : art_->Find(recipe, variant, 0);
  };
  look.hidden = name == "FinalDragonHitBox";  // the final dragon's body is drawn over these cells
  // Cached under the name like the rest of the look, so the first object of a name decides for all
  // others that share it.
  look.holdsItem = o.Get<StoreCube>() || o.Get<PowerUpCube>() || o.Get<GiftCube>();
  look.variants = art_->VariantCount(name);
  // The result is cached, so the warning comes once per name and bank, not every frame.
  if (look.variants == 0 && !look.hidden) {
    look.missing = true;
    eng::Log::Warning("No art recipe for \"" + name + "\"; it is drawn as the placeholder", &o);
  }
  // The last variant fills the unused places: two variants give 0, 1, 1, 1. A recipe that is not
  // found ends at sprite 0 rather than a negative id.
  for (int i = 0; i < 4; ++i)
    look.base[size_t(i)] = std::max(0, find(name, std::min(i, std::max(0, look.variants - 1))));
  for (int k = 0; k < 4; ++k) {
    look.side[size_t(k)] = find(name + ".Side", k);
    look.joint[size_t(k)] = find(name + ".Joint", k);
    look.ornament[size_t(k)] = find(name + ".Ornament", k);
  }
  look.leg = find(name + ".Leg", 0);
  // References into an unordered_map survive later insertions, so a caller may hold this look
  // while others are being resolved.
  return looks_.emplace(key, look).first->second;
}

const WorldSpriteView::DollSprites& WorldSpriteView::DollOf(const std::string& character, int hair) {
  std::string key = character;
  // Hair style 3 of Ivy is kept as "Ivy3"; the clamp makes sure that a single digit is added.
  key += char('0' + std::clamp(hair, 0, 9));
  if (auto it = dolls_.find(key); it != dolls_.end()) return it->second;
  // Having a head stands for having the whole swatch; without it, all parts come from the default
  // character.
  const std::string swatch = art_->Find("Heroine.Head", 0, 0, character) >= 0 ? character : kDefaultCharacter;
  if (swatch != character)
    eng::Log::Warning("No art swatch for the character \"" + character + "\"; drawing Ivy");
  DollSprites d;
  auto find = [&](const char* recipe, int variant) { return art_->Find(recipe, variant, 0, swatch); };
  using P = HeroinePose;
  d.sprite[P::Parachute] = find("Heroine.Parachute", 0);
  d.sprite[P::Boots] = find("Heroine.Boots", 0);
  d.sprite[P::BackLeg] = d.sprite[P::FrontLeg] = find("Heroine.Leg", 0);
  d.sprite[P::BackArm] = d.sprite[P::FrontArm] = find("Heroine.Arm", 0);
  d.sprite[P::Dress] = find("Heroine.Dress", 0);
  d.sprite[P::Hair] = find("Heroine.Hair", std::clamp(hair, 0, 5));
  d.sprite[P::Head] = find("Heroine.Head", 0);
  d.sprite[P::Crown] = find("Heroine.Crown", 0);
  d.sprite[P::Hammer] = find("Heroine.Hammer", 0);
  return dolls_.emplace(key, d).first->second;
}

WorldSpriteView::HeroineState& WorldSpriteView::StateOf(const eng::SceneObject& o) {
  const uint32_t id = o.InstanceId();
  for (HeroineState& s : heroines_)
    if (s.id == id) return s;
  for (HeroineState& s : heroines_)
    if (s.id == 0) {
      s.id = id;
      // Starts from the present position, so the first frame does not read as a step to one side.
      s.lastX = o.GetTransform().Position().x;
      return s;
    }
  // With all four records taken, the first is reset and given to the newcomer.
  heroines_[0] = HeroineState{id};
  return heroines_[0];
}

void WorldSpriteView::DrawHeroine(int view, const eng::SceneObject& o, const Digger* d) {
  const eng::Vec3 p = o.GetTransform().Position();
  // Set before the visibility test: a heroine out of view has been dealt with too, and
  // DrawLoneHeroine need not try again.
  heroineDrawn_ = o.InstanceId();
  if (!Seen(o) || p.x < left_ || p.x > right_ || p.y < bottom_ || p.y > top_) return;
  HeroineState& s = StateOf(o);
  const float now = eng::Time::Now();
  const DiggerAnimation* anim = o.Get<DiggerAnimation>();
  HeroinePose::Input in;
  if (anim) {
    for (int i = 0; i < 8; ++i) {
      const int count = anim->TriggerCount(triggers_[size_t(i)]);
      // A blow begins when a trigger's count has risen since the last look. A second camera in the
      // same frame finds equal counts and does not restart it. Index 5, wallHitRight, gives
      // direction 1: a side blow to the right against a wall.
      if (count > s.counts[i]) {
        const int dir = i % 4;  // left, right, up, down
        s.blow = dir < 2    ? HeroinePose::Blow::Side
                 : dir == 2 ? HeroinePose::Blow::Up
                            : HeroinePose::Blow::Down;
        s.blowStart = now;
        s.wallHit = i >= 4;
        if (dir < 2) s.facingLeft = dir == 0;
      }
      // Stored even when it went down, so that counting goes on correctly after a reset.
      s.counts[i] = count;
    }
    in.moving = anim->GetBool(moving_);
    in.falling = anim->GetBool(falling_);
    in.parachute = anim->GetFloat(parachute_);
    in.hammerfall = anim->GetBool(hammerfall_);
  }
  const float dx = p.x - s.lastX;
  // Real movement overrides the facing taken from a blow; steps of up to 0.001 are ignored as
  // jitter.
  if (std::abs(dx) > 0.001f) s.facingLeft = dx < 0;
  s.lastX = p.x;
  if (const Movable* m = o.Get<Movable>()) {
    in.speed = std::sqrt(m->Velocity.x * m->Velocity.x + m->Velocity.y * m->Velocity.y);
    in.moving = in.moving || std::abs(m->Velocity.x) > 0.05f;
  }
  in.time = now;
  in.facingLeft = s.facingLeft;
  in.hitDelay = d ? d->HitDelay : 0.2f;
  in.blowTime = now - s.blowStart;
  // The blow is held 0.15 seconds past the hit delay: with the default of 0.2 it ends after 0.35.
  // The initial blowStart of -100 keeps a new heroine from starting in a blow.
  in.blow = in.blowTime <= in.hitDelay + 0.15f ? s.blow : HeroinePose::Blow::None;
  in.wallHit = s.wallHit;

  const HeroineLook* look = o.Get<HeroineLook>();
  const DollSprites& doll =
      DollOf(look ? look->Character : std::string(kDefaultCharacter), look ? look->HairStyle : 0);
  const auto pose = HeroinePose::Solve(in);
  const eng::Vec3 sc = o.GetTransform().LossyScale();
  const eng::Vec2 scale{std::abs(sc.x), std::abs(sc.y)};
  ++drawnObjects_;
  for (int i = 0; i < HeroinePose::Count; ++i) {
    // The pose and the doll are both indexed by HeroinePose's part numbers, so they must keep the
    // same order.
    const HeroinePose::Placement& q = pose[size_t(i)];
    if (!q.visible || doll.sprite[size_t(i)] < 0) continue;
    // Without a HeroineLook the crown is drawn; only an explicit setting takes it off.
    if (i == HeroinePose::Crown && look && !look->Crown) continue;
    const eng::Vec2 at{p.x + q.offset.x * scale.x, p.y + q.offset.y * scale.y};
    Sprite(view, doll.sprite[size_t(i)], at, scale, DrawLayer::Heroine, q.depth, q.rotation, in.facingLeft);
  }
}

void WorldSpriteView::Sprite(int view, int id, eng::Vec2 at, eng::Vec2 scale, int layer, float depth,
                             float rotation, bool flipX, eng::Rgba tint) {
  // A negative id means that there is no such art, which lets callers pass optional parts
  // unchecked.
  if (id < 0) return;
  const eng::ArtSprite& s = art_->Sprite(id);
  const eng::TextureId texture = art_->PageTexture(s.page);
  if (texture == 0) return;  // no picture output has the atlas (a headless run without screenshots)
  list_->SpriteTurned(view, texture, at, {s.size.x * scale.x, s.size.y * scale.y}, rotation, flipX,
                      eng::DrawStyle{tint, layer, depth}, s.rect);
}

}  // namespace quarn
