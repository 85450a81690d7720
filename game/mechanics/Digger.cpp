/*
 * Drives the heroine from two loops: OnFrame turns input flags into actions, while OnFixedStep
 * refreshes effects, releases a buffered action and ends side steps. Side and vertical actions
 * start HitRoutine or HitUpDownRoutine, and after the wind-up both strike through DistanceHit,
 * which reads the tiles afresh. hitting_ stays true for the length of a blow and sends up and down
 * presses to a one-slot queue; side steps do not consult it. MoveSide records the cell and time of
 * a step, and EndSideStep uses them to stop the walker.
 */
#include "game/mechanics/Digger.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/base/Quat.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/GameInput.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/CoinMagnet.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
// Measured from the press, not from the end of the blow: a press at 1.0 s runs if she is free at
// 1.25 s and is dropped at 1.35 s.
constexpr float kBufferWindow = 0.3f;
constexpr float kSideStepTimeout = 0.5f;
constexpr float kEmptyDownBlowTail = 0.3f;
constexpr float kClangGate = 0.3f;

const eng::NameId kHitLeft("hitLeft"), kHitRight("hitRight"), kWallHitLeft("wallHitLeft"),
    kWallHitRight("wallHitRight"), kHitUp("hitUp"), kHitDown("hitDown"), kWallHitUp("wallHitUp"),
    kWallHitDown("wallHitDown"), kParachute("parachute"), kHammerfall("hammerfall");

// An expired reference counts as broken, because a hit may destroy its target outright. A
// reference that was empty from the start gives true as well.
bool Gone(const eng::Ref<WorldObject>& r) {
  WorldObject* wo = r.Get();
  return !wo || wo->Broken();
}

bool IsSpike(const WorldObject* wo) {
  return wo && wo->WorldObjectType == WorldObjectType::Spike;
}
}  // namespace

// --- lifecycle ---

void Digger::OnCreate() {
  WorldObject::OnCreate();
  animation_ = Owner().Get<DiggerAnimation>();
}

void Digger::OnStart() {
  if (quarn::Walker* w = GetWalker()) w->Animator = animation_;
  // She starts with no saved progress, whatever values the object carried before.
  SavedTime = 0;
  SavedCoord = {0, 0, 0};
}

quarn::Walker* Digger::GetWalker() const {
  return Walker.Get();
}

// A missing section or start position is only logged: she keeps her present position, and the base
// setup and built-in items still run. Position and cell are set before the base Initialize, as in
// the other overload.
void Digger::Initialize() {
  World& world = World::Instance();
  TileMap* map = nullptr;
  for (auto& s : world.Sections)
    if (TileMap* m = s.Get(); m && !m->IsLoadingSection) {
      map = m;
      break;
    }
  if (!map) {
    eng::Log::Error("Digger.Initialize: was called without sections", this);
  } else if (eng::SceneObject* start = map->StartPosition.Get()) {
    eng::Vec3 p = start->GetTransform().Position();
    Owner().GetTransform().SetPosition(p);
    // The start position is in world space, so it is brought into the section's local space before
    // a cell is derived from it.
    MoveCoord(map->GetCoordFromLocalPosition(map->Owner().GetTransform().InverseTransformPoint(p)));
  } else {
    eng::Log::Error("Digger.Initialize: first section doesn't have a start position", this);
  }
  WorldObject::Initialize();
  // Names the game link does not know give null and are skipped. link_ itself is never null, since
  // SetGameLink puts noLink_ in place of a null link.
  for (const std::string& name : BuiltInItems)
    if (ItemDef* item = link_->GetItem(name)) item->Activate(*this);
}

void Digger::Initialize(eng::Vec3 position, quarn::Coord coord) {
  // Both values must be unset to fall back to the full setup; a zero position with a real cell is
  // still taken as a placement. The placement path below does not activate BuiltInItems.
  if (position == eng::Vec3{} && coord == quarn::Coord::None) {
    Initialize();
    return;
  }
  Owner().GetTransform().SetPosition(position);
  MoveCoord(coord);
  WorldObject::Initialize();
}

// --- per frame and per fixed step ---

void Digger::OnFrame() {
  if (IsDead) return;
  if (GameInput::HasInstance()) {
    GameInput& in = GameInput::Instance();
    // Flags are handled in this order, and several may act in one frame. With Down and Up both
    // set, Down starts its blow first and Up finds hitting_ set and is queued.
    const std::pair<bool, Action> actions[] = {{in.Left, &Digger::MoveLeft},
                                               {in.Right, &Digger::MoveRight},
                                               {in.Down, &Digger::MoveDown},
                                               {in.Up, &Digger::MoveUp}};
    for (auto& [set, action] : actions)
      if (set) {
        runStarted_ = true;
        (this->*action)();
      }
  }
  // The frame of the first action is already counted; time spent dead is not, because of the
  // return above.
  if (runStarted_) secondsSinceRunStart_ += eng::Time::Delta();
}

void Digger::OnFixedStep() {
  // Runs before the death check so that the looping effects are switched off once she is dead.
  UpdateLoopingEffects();
  if (IsDead) return;
  RunBufferedAction();
  EndSideStep();
  quarn::Walker* w = GetWalker();
  float vx = w ? std::fabs(w->Velocity.x) : 0.0f;
  if (eng::ParticleEmitter* drag = DragParticles.Get()) drag->SetEmitting(vx > 2);
  // Volume follows side speed up to full: 0.4 gives 0.4, 3 gives 1. In the air it is silent.
  if (DiggerSound* s = SideMoveAudio.Get()) s->Volume = w && w->IsGrounded ? std::min(vx, 1.0f) : 0.0f;
  if (DiggerAnimation* a = animation_.Get()) {
    a->SetFloat(kParachute, w && w->AirControl ? 1.0f : 0.0f);
    a->SetBool(kHammerfall, HitSidesWhenLanding);
  }
}

void Digger::UpdateLoopingEffects() {
  bool alive = !IsDead;
  quarn::Walker* w = GetWalker();
  // The hammer flames go out while she is airborne with AirControl, and also when she has no
  // walker.
  bool flameAllowed = w && (!w->AirControl || w->IsGrounded);
  UpdateParticleEmission(HitSidesLoopParticles, alive && HitSidesWhenLanding, false);
  UpdateParticleEmission(HardBootsLoopParticles, alive && HardBoots, false);
  // Armor alone passes clear, so its remaining particles vanish at once instead of living out
  // their time.
  UpdateParticleEmission(ArmorParticles, alive && Armor, true);
  UpdateParticleEmission(FireHammerParticles, alive && HitDistance > 0 && flameAllowed, false);
  if (DiggerSound* s = ArmorLoopAudio.Get()) s->TargetVolume = alive && Armor ? 1.0f : 0.0f;
}

void Digger::RunBufferedAction() {
  quarn::Walker* w = GetWalker();
  // A waiting action is kept while she is striking or moving; its age is judged only when she
  // becomes free.
  if (!queued_ || hitting_ || (w && w->Moving())) return;
  Action action = queued_;
  // Emptied before the call, so an action that queues itself again is not wiped, and an expired
  // one is dropped.
  queued_ = nullptr;
  if (eng::Time::Now() - queueTime_ < kBufferWindow) (this->*action)();
}

void Digger::EndSideStep() {
  quarn::Walker* w = GetWalker();
  if (!w) return;
  // Only the column is compared, so falling through rows does not end a step. TryAirAttack comes
  // last because it can start a blow: it must not run when the step is already over.
  if (Coord.x != lastMoveCoord_.x || eng::Time::Now() - lastMoveTime_ > kSideStepTimeout ||
      TryAirAttack(w->Direction))
    w->Stop();
}

void Digger::UpdateParticleEmission(const std::vector<eng::Ref<eng::ParticleEmitter>>& effects, bool emit,
                                    bool clear) {
  for (const auto& r : effects) {
    eng::ParticleEmitter* p = r.Get();
    // Acts only on a change of state, so Clear runs once at switch-off and not in every fixed
    // step.
    if (!p || p->Emitting() == emit) continue;
    p->SetEmitting(emit);
    if (clear && !emit) p->Clear();
  }
}

// --- actions ---

void Digger::Queue(Action action) {
  // There is one slot: a later press replaces the earlier one and restarts its window.
  queued_ = action;
  queueTime_ = eng::Time::Now();
}

void Digger::MoveLeft() {
  if (!IsDead) MoveSide(eng::Vec3::Left());
}

void Digger::MoveRight() {
  if (!IsDead) MoveSide(eng::Vec3::Right());
}

void Digger::MoveDown() {
  if (IsDead) return;
  if (hitting_)
    Queue(&Digger::MoveDown);
  else
    StartRoutine(HitUpDownRoutine(eng::Vec3::Down(), DownHitDelay));
}

void Digger::MoveUp() {
  if (IsDead) return;
  if (hitting_)
    Queue(&Digger::MoveUp);
  else
    StartRoutine(HitUpDownRoutine(eng::Vec3::Up(), HitDelay));
}

WorldObject* Digger::TileAt(eng::Vec3 direction, int distance) const {
  return World::Instance().GetTile(Coord + quarn::Coord(direction * static_cast<float>(distance)));
}

// Scans outward for the first tile within HitDistance + 1 cells, so a HitDistance of 2 looks at
// three. Empty cells are passed over. A breakable tile gets a blow instead of a step; an
// unbreakable one ends the scan and the walker is still told to move.
void Digger::MoveSide(eng::Vec3 direction) {
  lookDirection_ = direction;
  if (TryAirAttack(direction)) return;
  World& world = World::Instance();
  for (int k = 1; k <= HitDistance + 1; ++k) {
    WorldObject* wo = TileAt(direction, k);
    if (!wo) continue;
    if (k == 1 && Movable::IsChicken(wo)) {
      // Taking the chicken out of its cell lets her step into it.
      wo->RemoveCoord();
      break;
    }
    if (!wo->BreakableBy(this)) break;
    // Held as a reference because with a HitDelay of zero the blow lands inside StartRoutine and
    // may destroy the tile.
    eng::Ref<WorldObject> target = wo;
    StartRoutine(HitRoutine(direction, target));
    quarn::Coord b = Coord + quarn::Coord(direction);
    WorldObject* below = world.GetTile(world.NormalizeCoord(b + quarn::Coord::Down));
    WorldObject* above = world.GetTile(world.NormalizeCoord(b + quarn::Coord::Up));
    // A blow with no wind-up may already have cleared the way onto solid floor.
    bool cleared = Gone(target) && below && below->Hermetic && !(above && above->Walker);
    // With a wind-up the target is still whole here, so she stays put and only the blow goes on.
    if (!cleared) return;
    break;
  }
  if (quarn::Walker* w = GetWalker()) w->Move(direction);
  // EndSideStep compares against these; left stale, they would stop the walker at the next fixed
  // step.
  lastMoveCoord_ = Coord;
  lastMoveTime_ = eng::Time::Now();
}

// Starts a side blow only while she falls without AirControl and the adjacent tile is breakable;
// HitDistance does not widen this check. True means a blow has begun, so MoveSide takes no step
// and EndSideStep stops the walker.
bool Digger::TryAirAttack(eng::Vec3 direction) {
  quarn::Walker* w = GetWalker();
  if (!w || w->IsGrounded || w->AirControl) return false;
  if (!(direction == eng::Vec3::Left() || direction == eng::Vec3::Right())) return false;
  WorldObject* wo = TileAt(direction, 1);
  if (!wo || !wo->BreakableBy(this)) return false;
  StartRoutine(HitRoutine(direction, wo));
  return true;
}

// --- world object ---

bool Digger::CanMoveTo(quarn::Coord newCoord, WorldObject* tile) {
  return Movable::IsChicken(tile) || WorldObject::CanMoveTo(newCoord, tile);
}

// Only the chicken's cell is granted. A breakable tile is answered with a blow, an unbreakable one
// with noise, sound, animation and particles.
bool Digger::OnMoveTo(eng::Vec3 direction, WorldObject* wo) {
  if (Movable::IsChicken(wo)) return true;
  if (!wo) return false;
  if (wo->BreakableBy(this)) {
    StartRoutine(HitRoutine(direction, wo));
    return false;
  }
  // Closes off all the feedback together, so pushing on against a wall does not restart it on
  // every call.
  if (!UnbreakableGateOpen()) return false;
  link_->MakeNoise(wo->Owner().GetTransform().Position());
  Play(HitUnbreakableAudio);
  bool left = direction.x < 0;
  Trigger(left ? "wallHitLeft" : "wallHitRight");
  Play(left ? UnbreakHitLeft : UnbreakHitRight);
  return false;
}

void Digger::OnGrounded() {
  Play(DustParticles);
  Play(MoveAudio);
  if (!HitSidesWhenLanding) return;
  Play(HammerFallAudio);
  Play(HitSidesParticles);
  for (eng::Vec3 side : {eng::Vec3::Left(), eng::Vec3::Right()}) {
    WorldObject* wo = TileAt(side, 1);
    // Strikes the neighbours directly rather than through DistanceHit, so HitDistance adds no
    // reach and no kill missions are counted. Hermetic tiles are spared.
    if (wo && !wo->Hermetic) wo->OnHit(side, this, nullptr);
  }
}

void Digger::IncrementCoins(WorldObject* source, int coins) {
  int combo = link_->Combo();
  // With a combo of 3, an enemy worth 5 coins gives 15; a combo of 1 or less leaves 5, as does any
  // other source.
  if (Movable::IsEnemy(source) && combo > 1) coins *= combo;
  Coins += coins;
}

// --- blows ---

eng::Routine Digger::HitRoutine(eng::Vec3 direction, eng::Ref<WorldObject> wo) {
  Play(SwingAudio);
  Trigger(direction.x < 0 ? "hitLeft" : "hitRight");
  hitting_ = true;
  hittingWo_ = wo;
  // Without a delay the routine never suspends, which is what lets MoveSide see the result
  // straight after starting it.
  if (HitDelay > 0) co_await eng::Seconds(HitDelay);
  // Strikes from the cell she is in now; wo was only published through hittingWo_ and is not
  // necessarily what gets hit.
  DistanceHit(direction);
  hittingWo_ = nullptr;
  hitting_ = false;
}

eng::Routine Digger::HitUpDownRoutine(eng::Vec3 direction, float delay) {
  lookDirection_ = eng::Vec3::Forward();
  bool up = direction.y > 0;
  WorldObject* target = TileAt(direction, 1);
  hittingWo_ = target;
  hitting_ = true;
  // Decided once, before the wind-up: it picks the animation and sound, while DistanceHit judges
  // whatever is in the cell when the blow lands.
  bool unbreakable = target && !target->BreakableBy(this);
  if (!unbreakable && up) hittingWo_ = nullptr;
  Trigger(unbreakable ? (up ? "wallHitUp" : "wallHitDown") : (up ? "hitUp" : "hitDown"));
  if (!unbreakable) Play(SwingAudio);
  quarn::Walker* w = GetWalker();
  bool airborne = w && !w->IsGrounded;
  // A blow downward while falling lands at once.
  if (!(airborne && !up)) {
    float start = eng::Time::FixedNow();
    while (eng::Time::FixedNow() - start < delay) {
      // Whatever moves into the cell during the wind-up is the one being swung at.
      hittingWo_ = TileAt(direction, 1);
      co_await eng::FixedStep{};
    }
  }
  if (unbreakable && HitUnbreakableAudio && UnbreakableGateOpen()) {
    Play(HitUnbreakableAudio);
    Play(up ? UnbreakHitUp : UnbreakHitDown);
  }
  bool hit = DistanceHit(direction);
  hittingWo_ = nullptr;
  // hitting_ is still set during this tail, so a down blow into nothing with a delay of 0.2 s
  // holds further vertical blows for about 0.5 s. Striking a tile that does not break counts as a
  // hit and skips the tail.
  if (!up && !hit) co_await eng::Seconds(kEmptyDownBlowTail);
  hitting_ = false;
}

// Returns true when a tile was struck, broken or not; hitting the chicken does not count. Empty
// and invalid cells are passed over, and a tile that survives stops the blow. With a HitDistance
// of 2, a broken tile, a gap and a surviving tile are all covered and give true.
bool Digger::DistanceHit(eng::Vec3 direction) {
  if (IsDead) return false;
  World& world = World::Instance();
  bool result = false;
  WorldObject* chicken = world.GameLink().LiveChicken();
  if (chicken && !chicken->Broken() && direction == eng::Vec3::Up() &&
      chicken->Coord == world.NormalizeCoord(Coord + quarn::Coord::Up))
    chicken->OnHit(direction, this, nullptr);
  if (HitDistance < 0) return result;
  // Taken once, so the blow stays in line even if a hit changes her cell.
  quarn::Coord origin = world.NormalizeCoord(Coord);
  for (int k = 1; k <= HitDistance + 1; ++k) {
    quarn::Coord c = world.NormalizeCoord(origin + quarn::Coord(direction * static_cast<float>(k)));
    WorldObject* wo = world.GetTile(c);
    // The flame appears once per blow, at the nearest cell, and only with extra reach and nothing
    // unbreakable in the way.
    if (k == 1 && HitDistance > 0 && HitDistanceParticles && (!wo || wo->BreakableBy(this)) &&
        world.IsCoordValid(c))
      ShowFlame(world.GetPositionFromCoord(c), direction);
    if (!CheckValidHit(c, wo) || !wo || wo == this) continue;
    // The reference and both flags are taken before OnHit, since the object may not exist
    // afterwards.
    eng::Ref<WorldObject> ref = wo;
    bool hermetic = wo->Hermetic;
    bool enemy = Movable::IsEnemy(wo);
    link_->MakeNoise(wo->Owner().GetTransform().Position());
    wo->OnHit(direction, this, nullptr);
    bool broken = Gone(ref);
    // Broken may mean destroyed or merely marked, and only an object that still exists can be lit.
    if (broken && HitDistance > 0 && HitDistanceParticles)
      if (WorldObject* live = ref.Get(); live && live->Breakable) live->Breakable->LightFire();
    if (broken && enemy) {
      // One kill can count for both missions, when she strikes upward while off the ground.
      if (direction == eng::Vec3::Up()) damageLink_->UpdateMission(MissionType::KillFromBelow);
      quarn::Walker* w = GetWalker();
      if (w && !w->IsGrounded) damageLink_->UpdateMission(MissionType::KillWhileFalling);
    }
    if (!broken) return true;
    WorldObject* next = world.GetTile(world.NormalizeCoord(c + quarn::Coord(direction)));
    // Keeps a long reach from digging several floors at once: past a broken hermetic tile the blow
    // goes on only to an enemy or spike.
    if (hermetic && direction == eng::Vec3::Down()) {
      // Through a broken floor only what stands right under it is reached.
      if (!next || !(Movable::IsEnemy(next) || IsSpike(next))) return true;
    }
    result = true;
  }
  return result;
}

// HitDistanceParticles must be set; the caller tests it, this method does not.
void Digger::ShowFlame(eng::Vec3 position, eng::Vec3 direction) {
  eng::ParticleEmitter* flame = HitDistanceParticles.Get();
  eng::Transform& t = flame->Owner().GetTransform();
  t.SetPosition(position);
  // Its local right axis points along the blow.
  float angle = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
  // Right gives 0 degrees, up 90, left 180 and down -90.
  t.SetRotation(eng::Quat::AngleAxis(angle, {0, 0, 1}));
  flame->Play();
  Play(FireHammerAudio);
}

// Rejects map entries that no longer match their object and removes them, so later blows do not
// meet them again. An empty cell passes, which is why DistanceHit tests for null itself.
bool Digger::CheckValidHit(quarn::Coord coord, WorldObject* wo) {
  if (!wo) return true;
  World& world = World::Instance();
  if (!wo->Owner().ActiveInTree()) {
    eng::Log::Error("Hitting inactive element " + wo->ToString(), wo);
    wo->RemoveCoord();
    return false;
  }
  if (world.GetTile(wo->Coord) != wo) {
    eng::Log::Error("Hitting element in inconsistent coord " + wo->ToString(), wo);
    // The object's own Coord does not lead back to it, so the entry is removed by the struck cell.
    // That cell must be normalized for its Section to be right.
    if (TileMap* map = world.GetSection(coord.Section)) map->Remove(coord);
    return false;
  }
  if (wo->Broken()) {
    eng::Log::Error("Hitting broken element " + wo->ToString(), wo);
    wo->RemoveCoord();
    return false;
  }
  return true;
}

bool Digger::FloorCube(quarn::Coord coord) {
  World& world = World::Instance();
  WorldObject* wo = world.GetTile(world.NormalizeCoord(coord));
  if (!wo) return false;
  const std::vector<std::string>& ids = world.FloorIds();
  return std::find(ids.begin(), ids.end(), wo->TemplateId) != ids.end();
}

// --- helpers ---

bool Digger::UnbreakableGateOpen() const {
  // Open when there is no sound, when it is not playing, or when it has played for more than
  // kClangGate: closed at 0.1 s, open at 0.35 s.
  DiggerSound* s = HitUnbreakableAudio.Get();
  return !s || !s->IsPlaying() || s->Time() > kClangGate;
}

void Digger::Trigger(const char* name) {
  if (DiggerAnimation* a = animation_.Get()) a->SetTrigger(name);
}

// Unset references are skipped here and in the overload below, so callers need not check that an
// effect is assigned.
void Digger::Play(const eng::Ref<DiggerSound>& sound) {
  if (DiggerSound* s = sound.Get()) s->Play();
}

void Digger::Play(const eng::Ref<eng::ParticleEmitter>& effect) {
  if (eng::ParticleEmitter* p = effect.Get()) p->Play();
}

void Digger::Describe(eng::TypeBuilder<Digger>& t) {
  t.Name("Digger").Base<WorldObject>();
  t.Runtime("IsDead", &Digger::IsDead);
  t.Runtime("WaitingSave", &Digger::WaitingSave);
  t.Field("DustParticles", &Digger::DustParticles);
  t.Field("UnbreakHitLeft", &Digger::UnbreakHitLeft);
  t.Field("UnbreakHitRight", &Digger::UnbreakHitRight);
  t.Field("UnbreakHitDown", &Digger::UnbreakHitDown);
  t.Field("UnbreakHitUp", &Digger::UnbreakHitUp);
  t.Field("DragParticles", &Digger::DragParticles);
  t.Field("HitSidesParticles", &Digger::HitSidesParticles);
  t.Field("HardBootsLoopParticles", &Digger::HardBootsLoopParticles);
  t.Field("HitSidesLoopParticles", &Digger::HitSidesLoopParticles);
  t.Field("HitDistanceParticles", &Digger::HitDistanceParticles);
  t.Field("FireHammerParticles", &Digger::FireHammerParticles);
  t.Field("ArmorParticles", &Digger::ArmorParticles);
  t.Field("ArmorBreakParticles", &Digger::ArmorBreakParticles);
  t.Field("MoveAudio", &Digger::MoveAudio);
  t.Field("HitUnbreakableAudio", &Digger::HitUnbreakableAudio);
  t.Field("SwingAudio", &Digger::SwingAudio);
  t.Field("SideMoveAudio", &Digger::SideMoveAudio);
  t.Field("SaveMeAudio", &Digger::SaveMeAudio);
  t.Field("HammerFallAudio", &Digger::HammerFallAudio);
  t.Field("ArmorBreakAudio", &Digger::ArmorBreakAudio);
  t.Field("FireHammerAudio", &Digger::FireHammerAudio);
  t.Field("BombAudio", &Digger::BombAudio);
  t.Field("ArmorLoopAudio", &Digger::ArmorLoopAudio);
  t.Field("HitDelay", &Digger::HitDelay);
  t.Field("DownHitDelay", &Digger::DownHitDelay);
  t.Field("Bombs", &Digger::Bombs);
  t.Field("HardBoots", &Digger::HardBoots);
  t.Field("HitSidesWhenLanding", &Digger::HitSidesWhenLanding);
  t.Field("HitDistance", &Digger::HitDistance);
  t.Field("BackShield", &Digger::BackShield);
  t.Field("Armor", &Digger::Armor);
  t.Field("BuiltInItems", &Digger::BuiltInItems);
  t.Field("Invulnerability", &Digger::Invulnerability);
  t.Runtime("SavedTime", &Digger::SavedTime);
  t.Runtime("SavedCoord", &Digger::SavedCoord);
  t.Runtime("PowerUpFromGift", &Digger::PowerUpFromGift);
  t.Runtime("CoinMagnet", &Digger::CoinMagnet);
  // Private members are registered without their trailing underscore. queued_, animation_ and the
  // two links are not registered, though queueTime_ is.
  t.Runtime("lookDirection", &Digger::lookDirection_);
  t.Runtime("lastMoveCoord", &Digger::lastMoveCoord_);
  t.Runtime("lastMoveTime", &Digger::lastMoveTime_);
  t.Runtime("queueTime", &Digger::queueTime_);
  t.Runtime("hitting", &Digger::hitting_);
  t.Runtime("hittingWo", &Digger::hittingWo_);
  t.Runtime("secondsSinceRunStart", &Digger::secondsSinceRunStart_);
  t.Runtime("runStarted", &Digger::runStarted_);
}

}  // namespace quarn
