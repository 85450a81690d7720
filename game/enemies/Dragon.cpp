/*
 * Runs a dragon that sleeps, wakes and then attacks the heroine by landing on a tile in her row
 * and sending fire along it. DragonRoutine is the main loop: it waits for the world and for
 * waking, then looks for a landing place and awaits one attack at a time. During an attack
 * AttackRoutine holds the spot while LandingClip times the events and FireRoutine moves the fire
 * cell by cell. They share attackSpot: an empty AttackTile tells them that the attack is over.
 */
#include "game/enemies/Dragon.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "engine/render/Renderer.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
constexpr int kGraceLevels = 6;
constexpr float kNearMissSeconds = 0.5f;
}  // namespace

void Dragon::OnStart() {
  WorldObject::OnStart();
  animator = Owner().GetInChildren<eng::Animator>(eng::IncludeInactive::Yes);
  // A non-zero token means the noise handler is already subscribed, so a second start does not add
  // another.
  if (!Game::HasInstance() || noiseToken != 0) return;
  game = &Game::Instance();
  noiseToken = game->OnNoise.Subscribe([this](const Noise&) { awake = true; });
}

void Dragon::OnDestroy() {
  // The game is held by reference because it may be gone before the dragon is.
  if (Game* g = game.Get(); g && noiseToken != 0) g->OnNoise.Unsubscribe(noiseToken);
  noiseToken = 0;
  WorldObject::OnDestroy();
}

void Dragon::OnEnable() {
  WorldObject::OnEnable();
  dragonRoutine = StartRoutine(DragonRoutine());
}

void Dragon::SetTrigger(const char* name) {
  if (eng::Animator* a = animator.Get()) a->SetTrigger(eng::NameId(name));
}

void Dragon::PlayNostrilParticles() {
  for (const auto& p : SleepParticles) HazardContext::Play(p);
}

eng::Routine Dragon::DragonRoutine() {
  while (!World::HasInstance() || !World::Instance().Ready) co_await eng::NextFrame{};
  World& world = World::Instance();
  TileMap* first = world.GetSection(0);
  // Only on world level 1 does the dragon sleep, placed at the first section; otherwise it counts
  // as awake at once but still goes through the waking steps below.
  if (SaveGame::Instance().WorldLevel() == 1 && first) {
    eng::SceneObject* body = Owner().Parent() ? Owner().Parent() : &Owner();
    body->GetTransform().SetPosition(first->Owner().GetTransform().Position());
    StartRoutine(SleepLoop());
  } else {
    awake = true;
  }
  while (!awake) co_await eng::NextFrame{};
  PlayNostrilParticles();
  HazardContext::Stop(Sleeps);
  HazardContext::Play(Wakes);
  if (eng::Animator* a = animator.Get()) a->SetBool(eng::NameId("awake"), true);
  co_await eng::Seconds(WakeSeconds);
  for (;;) {
    Digger* heroine = HazardContext::Heroine();
    const quarn::Walker* walker = heroine ? heroine->GetWalker() : nullptr;
    AttackSpot spot;
    // The attack is awaited, so the next search starts only after this one has ended or been
    // called off.
    if (heroine && !heroine->IsDead && !DiggerWasSaved() && walker && walker->IsGrounded &&
        FindAttack(*heroine, spot))
      co_await AttackRoutine(spot);
    co_await eng::Seconds(WatchSeconds);
  }
}

eng::Routine Dragon::SleepLoop() {
  // The sleeping clip loops every 3 s and snores at its start.
  while (!awake) {
    DragonSleepStart();
    co_await eng::Seconds(3.0);
  }
}

// Searches first on the side the last fire was heading for. A spot found there fires back the
// other way, so attacks alternate sides when both offer a place.
bool Dragon::FindAttack(const WorldObject& target, AttackSpot& spot) {
  const eng::Vec3 first = lastAttackDir.x > 0 ? eng::Vec3::Right() : eng::Vec3::Left();
  return FindAttack(target, first, spot) || FindAttack(target, -first, spot);
}

// Walks from the heroine's neighbouring cell to the edge of the section and keeps the last tile
// met. With 7 columns, the heroine at x 4 and a search to the right, cells 5 and 6 are checked; if
// both hold tiles, the landing is 6. A hermetic tile on the way rules out this side.
bool Dragon::FindAttack(const WorldObject& target, eng::Vec3 d, AttackSpot& spot) {
  World& world = World::Instance();
  quarn::Coord c = target.Coord + quarn::Coord(d);
  if (c.Section >= static_cast<int>(world.Sections.size()) || c.Section < 0) return false;
  const TileMap* map = world.GetSection(c.Section);
  if (!map) return false;
  const quarn::Coord step(d);
  WorldObject* landing = nullptr;
  for (; c.x >= 0 && c.x < map->Columns; c = c + step) {
    WorldObject* wo = world.GetTile(c);
    if (!wo) continue;
    if (wo->Hermetic) return false;
    landing = wo;
  }
  if (!landing) return false;
  const quarn::Coord base = world.NormalizeCoord(landing->Coord);
  // The landing tile needs tiles in the three cells under it, and the cells outward of the second
  // and third must be empty or outside the world. For a landing at (6, 10) searched to the right,
  // (6, 11) to (6, 13) must be filled and (7, 12) and (7, 13) open.
  for (int k = 1; k <= 3; ++k) {
    const quarn::Coord below = world.NormalizeCoord(base + quarn::Coord(0, k));
    if (!world.IsCoordValid(below) || !world.GetTile(below)) return false;
    if (k >= 2) {
      const quarn::Coord beyond = world.NormalizeCoord(below + step);
      if (world.IsCoordValid(beyond) && world.GetTile(beyond)) return false;
    }
  }
  spot.AttackTile = landing;
  // The search ran outward from the heroine, so the fire runs the opposite way, back towards her.
  spot.Direction = -d;
  return true;
}

bool Dragon::DiggerWasSaved() const {
  const Digger* heroine = HazardContext::Heroine();
  if (!heroine || !World::HasInstance()) return false;
  World& world = World::Instance();
  if (!world.GetSection(heroine->SavedCoord.Section)) return false;
  // True while she is level with the saved row or at a smaller y: with a save at y 12, y 10 counts
  // as saved and y 13 does not.
  return (heroine->Coord - heroine->SavedCoord).y <= 0;
}

// The heroine must still be in the tile's row but not in its very cell; both coordinates are
// normalized before the cells are compared.
bool Dragon::SpotStillValid(const AttackSpot& spot) const {
  const WorldObject* tile = spot.AttackTile.Get();
  const Digger* heroine = HazardContext::Heroine();
  if (!tile || !heroine || !World::Instance().IsCoordValid(tile->Coord)) return false;
  const quarn::Coord rel = heroine->Coord - tile->Coord;
  return rel.y == 0 &&
         World::Instance().NormalizeCoord(heroine->Coord) != World::Instance().NormalizeCoord(tile->Coord);
}

eng::Routine Dragon::AttackRoutine(AttackSpot spot) {
  // Levels 1 to 6 give her extra time before the landing; she may move meanwhile, so the spot is
  // checked again afterwards.
  if (SaveGame::Instance().WorldLevel() <= kGraceLevels) co_await eng::Seconds(AttackDelayTime);
  if (!SpotStillValid(spot)) {
    attackSpot = {};
    co_return;
  }
  lastAttackDir = spot.Direction;
  Owner().GetTransform().SetPosition(spot.AttackTile->Owner().GetTransform().Position());
  SetTrigger(spot.Direction.x > 0 ? "landingLeft" : "landingRight");
  HazardContext::Play(Flyby);
  // Must be set before LandingClip starts, since that routine gives up when it finds no attack
  // tile.
  attackSpot = spot;
  StartRoutine(LandingClip());
  const float start = eng::Time::Now();
  attackStart = start;
  while (eng::Time::Now() - start < AttackHoldSeconds && attackSpot.AttackTile) co_await eng::NextFrame{};
  attackSpot = {};
  attackEnd = eng::Time::Now();
}

eng::Routine Dragon::LandingClip() {
  const float start = eng::Time::Now();
  // Times count from the start of the clip, so late frames do not add up: for an event at 2 s with
  // 0.5 s gone, the wait is 1.5 s.
  auto until = [start](float t) { return eng::Seconds(static_cast<double>(start + t - eng::Time::Now())); };
  co_await until(LandEventTime);
  if (!attackSpot.AttackTile) co_return;
  LandEvent();
  co_await until(CanAbortTime);
  CanAbortAttack();
  if (!attackSpot.AttackTile) co_return;
  co_await until(ShakeEventTime);
  ShakeEvent();
  co_await until(AttackEventTime);
  if (!attackSpot.AttackTile) co_return;
  AttackEvent();
  co_await until(LaunchEventTime);
  LaunchEvent();
}

// Remembers when and where the heroine was last in the attacked row. The values stay as they were
// once she leaves it, which is what the near-miss check relies on.
void Dragon::OnFixedStep() {
  const Digger* heroine = HazardContext::Heroine();
  const WorldObject* tile = attackSpot.AttackTile.Get();
  if (!heroine || !tile || heroine->Coord.y != tile->Coord.y) return;
  lastTimeOnAttackSpot = eng::Time::Now();
  lastCoordOnAttackSpot = heroine->Coord;
}

void Dragon::LandEvent() {
  HazardContext::Play(Land);
}

void Dragon::LaunchEvent() {
  HazardContext::Play(Launch);
  PlayNostrilParticles();
}

void Dragon::CanAbortAttack() {
  const WorldObject* tile = attackSpot.AttackTile.Get();
  const Digger* heroine = HazardContext::Heroine();
  if (!tile || !heroine || (heroine->Coord - tile->Coord).y == 0 || !Gui::Touchable()) return;
  // Clearing the spot also ends the hold in AttackRoutine and makes LandingClip stop before the
  // fire.
  attackSpot = {};
  attackEnd = eng::Time::Now();
  SetTrigger("abort");
}

void Dragon::ShakeEvent() {
  const eng::Renderer* r = Renderer.Get();
  // A dragon known to be out of view does not shake the camera; with no renderer set, the shake
  // goes ahead.
  if (r && !r->IsVisible()) return;
  GameCamera* camera = Game::HasInstance() ? Game::Instance().GameCamera.Get() : nullptr;
  if (!camera) return;
  const bool right = attackSpot.AttackTile && attackSpot.Direction.x > 0;
  camera->Shake(right ? -0.5f : 0.5f);
}

void Dragon::AttackEvent() {
  if (DiggerWasSaved()) return;
  // The fire effect is a single emitter that is moved along, so an older fire must not still be
  // moving it.
  if (fireRoutine.Running()) StopRoutine(fireRoutine);
  fireRoutine = StartRoutine(FireRoutine());
  HazardContext::Play(Fire);
}

eng::Routine Dragon::FireRoutine() {
  World& world = World::Instance();
  const WorldObject* landing = attackSpot.AttackTile.Get();
  if (!landing) co_return;
  quarn::Coord c = landing->Coord;
  // Copied because attackSpot may be cleared while the fire is travelling.
  const eng::Vec3 direction = attackSpot.Direction;
  for (;;) {
    if (!world.IsCoordValid(c)) co_return;
    const eng::Vec3 centre = world.GetPositionFromCoord(c);
    if (eng::ParticleEmitter* fx = FireEffect.Get()) fx->Owner().GetTransform().SetPosition(centre);
    if (WorldObject* tile = world.GetTile(c)) {
      // The hit may destroy the tile, so it is looked up again through a reference instead of the
      // raw pointer.
      eng::Ref<WorldObject> ref = tile;
      tile->OnHit(direction, this, nullptr);
      WorldObject* live = ref.Get();
      const bool broken = !live || live->Broken();
      if (broken && live && live->Breakable) live->Breakable->LightFire();
      // An unbroken hermetic tile stops the fire. The explosion sits half a unit back towards the
      // dragon: for a cell centred at x 5 and fire going right, at x 4.5.
      if (live && live->Hermetic && !broken) {
        if (eng::ParticleEmitter* boom = FireExplosionEffect.Get()) {
          boom->Owner().GetTransform().SetPosition(centre + eng::Vec3{0, 0, -4} - direction * 0.5f);
          boom->Play();
        }
        co_return;
      }
    }
    EmitParticles();
    CheckNearMissDragonFire(c);
    co_await eng::Seconds(FireDelay);
    // Ending the attack also puts out the fire before it reaches the next cell.
    if (!attackSpot.AttackTile) co_return;
    c = world.NormalizeCoord(c) + quarn::Coord(direction);
  }
}

void Dragon::EmitParticles() {
  if (eng::ParticleEmitter* fx = FireEffect.Get()) fx->Play();
}

// Counts when the fire reaches the cell she last held in the row less than half a second after she
// left the row. If she was last there at 10.0 s, fire at 10.3 s counts and fire at 10.6 s does
// not.
void Dragon::CheckNearMissDragonFire(quarn::Coord coord) {
  const Digger* heroine = HazardContext::Heroine();
  if (!heroine || heroine->IsDead || coord != lastCoordOnAttackSpot) return;
  if ((heroine->Coord - coord).y == 0) return;
  if (eng::Time::Now() - lastTimeOnAttackSpot < kNearMissSeconds)
    HazardContext::Mission(MissionType::NearMissDragonFire);
}

void Dragon::DragonSleepStart() {
  PlayNostrilParticles();
  DiggerSound* snore = Sleeps.Get();
  // The snore is not restarted while it is still sounding, and is skipped if a noise has woken the
  // dragon.
  if (!awake && snore && !snore->IsPlaying()) snore->Play();
}

void Dragon::Describe(eng::TypeBuilder<Dragon>& t) {
  t.Name("Dragon").Base<WorldObject>();
  t.Field("FireDelay", &Dragon::FireDelay);
  t.Field("AttackDelayTime", &Dragon::AttackDelayTime);
  t.Field("FireEffect", &Dragon::FireEffect);
  t.Field("FireExplosionEffect", &Dragon::FireExplosionEffect);
  t.Field("Sleeps", &Dragon::Sleeps);
  t.Field("Fire", &Dragon::Fire);
  t.Field("Wakes", &Dragon::Wakes);
  t.Field("Land", &Dragon::Land);
  t.Field("Flyby", &Dragon::Flyby);
  t.Field("Launch", &Dragon::Launch);
  t.Field("Renderer", &Dragon::Renderer);
  t.Field("SleepParticles", &Dragon::SleepParticles);
  t.Runtime("lastAttackDir", &Dragon::lastAttackDir);
  t.Runtime("awake", &Dragon::awake);
  t.Runtime("lastTimeOnAttackSpot", &Dragon::lastTimeOnAttackSpot);
  t.Runtime("lastCoordOnAttackSpot", &Dragon::lastCoordOnAttackSpot);
  t.Runtime("attackStart", &Dragon::attackStart);
  t.Runtime("attackEnd", &Dragon::attackEnd);
}

}  // namespace quarn
