/*
 * Makes the chicken follow the heroine along her own trail. On each fixed step her cell is queued
 * when it has changed, and Follow turns one queued cell at a time into a side step of the walker.
 * The same step breaks the bird when its section is gone or it is left too many rows behind, lets
 * CatchUp bring it back into view, and keeps the falling sound in line with the walker. None of
 * this runs until active is set, which Initialize does once it finds a free cell beside or above
 * her.
 */
#include "game/mechanics/Chicken.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/render/Camera.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/MechanicsLinks.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

// Followed cells stay in front of head until the queue runs empty or full. A full queue with head
// at 3 drops those three; with head at 0 it drops the oldest cell still waiting.
void Chicken::Push(quarn::Coord c) {
  if (queue.size() >= QueueRoom) {
    // Keep the newest cells: drop what was already followed, then the oldest.
    queue.erase(queue.begin(), queue.begin() + static_cast<long>(head > 0 ? head : 1));
    head = 0;
  }
  queue.push_back(c);
}

quarn::Coord Chicken::Pop() {
  // Needs at least one waiting cell; Follow makes sure of that before it calls.
  const quarn::Coord c = queue[head++];
  if (head == queue.size()) {
    queue.clear();
    head = 0;
  }
  return c;
}

void Chicken::Initialize() {
  queue.reserve(QueueRoom);
  WorldObject* heroine = World::HasInstance() ? World::Instance().GameLink().Digger() : nullptr;
  if (heroine) {
    World& world = World::Instance();
    // The first valid cell that is empty or already the chicken's own wins, in this order. With
    // none, the bird is not moved and active is not set here.
    for (quarn::Coord side : {quarn::Coord::Left, quarn::Coord::Right, quarn::Coord::Up}) {
      const quarn::Coord c = world.NormalizeCoord(heroine->Coord + side);
      if (!world.IsCoordValid(c) || (world.GetTile(c) && world.GetTile(c) != this)) continue;
      Owner().GetTransform().SetPosition(world.GetPositionFromCoord(c));
      MoveCoord(c);
      queue.clear();
      head = 0;
      Push(heroine->Coord);
      active = true;
      break;
    }
  }
  WorldObject::Initialize();
  StartRoutine(IdleAnimations());
}

eng::Routine Chicken::IdleAnimations() {
  eng::Random& random = Owner().GetEngine().SharedRandom();
  for (;;) {
    co_await eng::Seconds(random.Range(2.0f, 10.0f));
    if (eng::Animator* a = Owner().GetInChildren<eng::Animator>(eng::IncludeInactive::Yes))
      a->SetTrigger(eng::NameId("idle" + std::to_string(random.Range(1, 3))));
  }
}

void Chicken::MoveSide(eng::Vec3 direction) {
  if (quarn::Walker* w = Walker.Get()) w->Move(direction);
  // OnFixedStep stops the walker once x differs from this cell or SideStepSeconds have passed, so
  // a step that gets nowhere ends too.
  lastMoveCoord = Coord;
  lastMoveTime = eng::Time::Now();
}

void Chicken::OnDisable() {
  eng::Log::Info("Chicken disable", this);
  WorldObject::OnDisable();
}

void Chicken::OnFixedStep() {
  if (!active || Broken() || !World::HasInstance()) return;
  World& world = World::Instance();
  WorldObject* heroine = world.GameLink().Digger();
  quarn::Walker* walker = Walker.Get();
  if (!heroine || !walker) return;
  if (heroine->Coord != LastCoord()) Push(heroine->Coord);
  // Stopping comes before Follow, which starts no new step while the walker is moving.
  if (Coord.x != lastMoveCoord.x || eng::Time::Now() - lastMoveTime > SideStepSeconds) walker->Stop();
  Follow(*heroine);
  if (!world.GetSection(Coord.Section)) {
    // With no breaker given, Break sends no NotifyBreak.
    if (quarn::Breakable* b = Breakable.Get()) b->Break({}, nullptr);
    return;
  }
  // Waits until the bird is on the ground, so one still falling after her is not given up.
  if (world.Ready && world.GameLink().Started() && walker->IsGrounded &&
      (heroine->Coord - Coord).y > LeftBehindRows) {
    if (quarn::Breakable* b = Breakable.Get()) b->Break({}, nullptr);
    return;
  }
  CatchUp(*heroine);
  // True when the sound is wrong for the moment, playing on the ground or silent in the air, so
  // Play and Stop are called only on a change.
  if (DiggerSound* loop = FallingLoop.Get(); loop && loop->IsPlaying() == walker->IsGrounded) {
    if (walker->IsGrounded)
      loop->Stop();
    else
      loop->Play();
  }
  // With her right below, the bird gives up its grid cell, but only while that cell is still
  // registered to it.
  if (walker->IsGrounded &&
      world.NormalizeCoord(heroine->Coord) == world.NormalizeCoord(Coord + quarn::Coord::Down) &&
      world.GetTile(Coord) == this)
    RemoveCoord();
}

void Chicken::Follow(WorldObject& heroine) {
  quarn::Walker* walker = Walker.Get();
  // Two cells must be waiting, so the newest stays queued and the bird keeps a step behind her.
  if (walker->Moving() || QueuedCells() <= 1) return;
  World& world = World::Instance();
  const quarn::Coord q = world.NormalizeCoord(Pop());
  const quarn::Coord here = world.NormalizeCoord(Coord);
  eng::Vec3 direction{};
  // The cell is used up even when it gives no direction: in the same column or another section no
  // side step is made.
  if (q.Section == here.Section && q.x != here.x)
    direction = q.x > here.x ? eng::Vec3::Right() : eng::Vec3::Left();
  const TileMap* map = world.GetSection(here.Section);
  const quarn::Coord herCell = world.NormalizeCoord(heroine.Coord);
  // In an end section, a bird on her cell that would step right tries left instead. With both at x
  // 3 and q.x at 4, the test 3 > 4 fails and d is Left.
  if (map && map->IsEnd && herCell == here && direction == eng::Vec3::Right()) {
    const eng::Vec3 d = herCell.x > q.x ? eng::Vec3::Right() : eng::Vec3::Left();
    const quarn::Coord next = world.NormalizeCoord(here + quarn::Coord(d));
    if (world.IsCoordValid(next) && CanMoveTo(next, world.GetTile(next))) direction = d;
  }
  if (direction != eng::Vec3{}) MoveSide(direction);
}

void Chicken::CatchUp(WorldObject& heroine) {
  World& world = World::Instance();
  const TileMap* map = world.GetSection(Coord.Section);
  eng::Camera* camera = world.GameLink().GameCamera();
  if (!map || !map->IsLoadingSection || !camera || OnScreen()) return;
  if (heroine.Owner().GetTransform().Position().y >= Owner().GetTransform().Position().y) return;
  eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 p = t.Position();
  // Half a unit above the top edge of the view, keeping the bird's own x and z.
  const eng::Vec3 top{p.x, camera->ViewportToWorldPoint({0.5f, 1, 0}).y + 0.5f, p.z};
  const quarn::Coord c = world.GetCoordFromPosition(top);
  // An invalid or occupied cell leaves the bird where it is, and the next fixed step can try
  // again.
  if (!world.IsCoordValid(c) || (world.GetTile(c) && world.GetTile(c) != this)) return;
  t.SetPosition(top);
  MoveCoord(c);
}

void Chicken::OnSteppedOn(WorldObject* stepper) {
  // Her step only frees the grid cell; the base handling is for other steppers.
  if (stepper && stepper == MechanicsLinks::TheDigger()) {
    RemoveCoord();
    return;
  }
  WorldObject::OnSteppedOn(stepper);
}

void Chicken::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  if (Broken()) return;
  if (hitter && hitter == MechanicsLinks::TheDigger()) {
    quarn::Walker* w = Walker.Get();
    // Her blows end here without harm: an upward one makes a grounded bird jump, the others do
    // nothing.
    if (direction.y > 0 && w && w->IsGrounded) w->Jump(JumpVelocity);
    return;
  }
  if (DiggerSound* loop = FallingLoop.Get()) loop->Stop();
  WorldObject::OnHit(direction, hitter, medium);
  if (quarn::Breakable* b = Breakable.Get()) b->EnableRagdoll(Mesh.Get(), direction, nullptr);
  // Breaks started by OnFixedStep do not pass through here and leave the saved item as it is.
  SaveGame::Instance().SetItemActive("Chicken", false);
}

void Chicken::Describe(eng::TypeBuilder<Chicken>& t) {
  t.Name("Chicken").Base<WorldObject>();
  t.Field("Mesh", &Chicken::Mesh);
  t.Field("JumpVelocity", &Chicken::JumpVelocity);
  t.Field("FallingLoop", &Chicken::FallingLoop);
  t.Runtime("lastMoveCoord", &Chicken::lastMoveCoord);
  t.Runtime("lastMoveTime", &Chicken::lastMoveTime);
  t.Runtime("active", &Chicken::active);
}

}  // namespace quarn
