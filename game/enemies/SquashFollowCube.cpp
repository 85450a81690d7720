/*
 * A block that sleeps until the heroine is near, then chases her one cell at a time. Each fixed
 * step wakes it if need be, chooses the next cell while it is neither shaking nor moving, and
 * glides towards targetPosition. ShouldBeMoving takes a free cell in the grid before the body gets
 * there, hands a victim to MeetVictim, and notes other obstacles in stuckDirections until the
 * block next changes cell. OnFixedStep makes sure that a World exists; the methods it calls rely
 * on that.
 */
#include "game/enemies/SquashFollowCube.hpp"

#include <algorithm>

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
constexpr eng::Vec3 kCandidates[] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
}

float SquashFollowCube::Cosine(eng::Vec3 a, eng::Vec3 b) {
  const float la = a.Length(), lb = b.Length();
  return la > 0 && lb > 0 ? eng::Vec3::Dot(a, b) / (la * lb) : 0;
}

void SquashFollowCube::OnCreate() {
  WorldObject::OnCreate();
  // Directions already noted are skipped, so the list never outgrows the four candidates.
  stuckDirections.reserve(4);
}

void SquashFollowCube::OnFixedStep() {
  if (Broken() || !World::HasInstance()) return;
  if (!awake && ShouldBeAwake()) {
    awake = true;
    shaking = true;
    HazardContext::Play(WakeSound);
    StartRoutine(ShakeRoutine());
  }
  eng::Vec3 d;
  if (awake && !shaking && !moving && ShouldBeMoving(d)) {
    moving = true;
    // Going straight on keeps the speed built up so far; a turn starts again at one unit per
    // second along d.
    if (velocity == eng::Vec3{} || d != velocity.Normalized()) {
      velocity = d;
      acceleration = d * AccelerationMagnitude;
    }
  }
  if (moving) Glide(eng::Time::FixedDelta());
}

void SquashFollowCube::Glide(float dt) {
  velocity += acceleration * dt;
  if (velocity.Length() > MaxSpeed) velocity = velocity.Normalized() * MaxSpeed;
  eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 to = targetPosition - t.Position();
  const float dist = to.Length();
  if (dist > 0 && eng::Vec3::Dot(to, velocity) > 0) {
    if (dist < 0.01f) {
      t.SetPosition(targetPosition);
      moving = false;
    } else {
      eng::Vec3 step = velocity * dt;
      // Never past the target: the next cell is decided from its centre.
      if (step.Length() >= dist) step = to;
      t.SetPosition(t.Position() + step);
    }
  } else {
    // Also the usual end of a glide: a step that lands on the target leaves moving set, and the
    // next one finds dist at 0 and clears it.
    moving = false;
  }
}

eng::Routine SquashFollowCube::ShakeRoutine() {
  co_await eng::Seconds(MoveDelay);
  shaking = false;
}

bool SquashFollowCube::ShouldBeAwake() const {
  const Digger* heroine = HazardContext::Heroine();
  if (!heroine) return false;
  World& world = World::Instance();
  for (int x = -2; x <= 2; ++x)
    for (int y = -2; y <= 2; ++y) {
      // In its own column only y = -2 is tested, as y = -1 already ends the inner loop. The other
      // four columns are tested from -2 to 2.
      if (x == 0 && y >= -1) break;
      if (world.GetTile(world.NormalizeCoord(Coord + quarn::Coord(x, y))) == heroine) return true;
    }
  return false;
}

bool SquashFollowCube::Stuck(eng::Vec3 d) const {
  return std::find(stuckDirections.begin(), stuckDirections.end(), d) != stuckDirections.end();
}

bool SquashFollowCube::ShouldBeMoving(eng::Vec3& d) {
  Digger* heroine = HazardContext::Heroine();
  if (!heroine) return false;
  World& world = World::Instance();
  const eng::Vec3 to = heroine->Owner().GetTransform().Position() - Owner().GetTransform().Position();
  bool any = false;
  float best = -2;
  for (eng::Vec3 c : kCandidates) {
    if (Stuck(c)) continue;
    const float cos = Cosine(c, to);
    // With >= the later of two equal candidates wins: for a heroine at (1,1) from here, up and
    // right both score 0.71 and right is taken.
    if (!any || cos >= best) {
      best = cos;
      d = c;
      any = true;
    }
  }
  if (!any) return false;
  const quarn::Coord here = world.NormalizeCoord(Coord);
  const quarn::Coord next = world.NormalizeCoord(here + quarn::Coord(d));
  if (next == Coord || !world.IsCoordValid(next)) return false;
  WorldObject* occupant = world.GetTile(next);
  if (!occupant) {
    MoveCoord(next);
    stuckDirections.clear();
    targetPosition = world.GetPositionFromCoord(next);
    return true;
  }
  if (!HazardContext::IsHeroine(occupant) && !Movable::IsEnemy(occupant)) {
    // With this direction noted, the next fixed step tries the best of those left.
    stuckDirections.push_back(d);
    return false;
  }
  return MeetVictim(d, next, occupant);
}

bool SquashFollowCube::MeetVictim(eng::Vec3 d, quarn::Coord next, WorldObject* victim) {
  World& world = World::Instance();
  const bool heroine = HazardContext::IsHeroine(victim);
  // It never presses upwards; a heroine above it sends it back to sleep.
  if (d.y > 0) {
    if (heroine) awake = false;
    return false;
  }
  const quarn::Coord beyondCell = world.NormalizeCoord(next + quarn::Coord(d));
  WorldObject* beyond = world.IsCoordValid(beyondCell) ? world.GetTile(beyondCell) : nullptr;
  // The edge of the grid pins a victim just as a block behind it does.
  const bool pinned = beyond || !world.IsCoordValid(beyondCell);
  if (pinned) {
    if (smashing) {
      eng::Ref<WorldObject> ref = victim;
      victim->OnHit(d, this, nullptr);
      if (heroine) awake = false;
      WorldObject* live = ref.Get();
      if (!live || live->Broken()) {
        // A broken victim may still hold the cell, which must be free before the cube takes it.
        if (live && world.GetTile(next) == live) live->RemoveCoord();
        MoveCoord(next);
        stuckDirections.clear();
      }
    }
    // The first pinned meeting only sets this flag and nudges the victim; the blow falls when the
    // flag is already set. The pushing flag works the same way.
    smashing = true;
  } else {
    if (pushing) {
      // The victim moves on first, so that its cell is empty when the cube takes it.
      victim->MoveCoord(beyondCell);
      victim->Owner().GetTransform().SetPosition(world.GetPositionFromCoord(beyondCell));
      if (heroine) static_cast<Digger*>(victim)->SetLookDirection(d);
      MoveCoord(next);
      stuckDirections.clear();
    }
    pushing = true;
  }
  const eng::Vec3 mine = world.GetPositionFromCoord(Coord);
  // Coord is read after any move above. If it is now next, the difference is zero and the target
  // is that cell's centre; otherwise the cube leans a tenth of the way, 0.1 for centres one unit
  // apart.
  targetPosition = mine + (world.GetPositionFromCoord(next) - mine) / 10.0f;
  return true;
}

void SquashFollowCube::Describe(eng::TypeBuilder<SquashFollowCube>& t) {
  t.Name("SquashFollowCube").Base<WorldObject>();
  t.Field("AccelerationMagnitude", &SquashFollowCube::AccelerationMagnitude);
  t.Field("MoveDelay", &SquashFollowCube::MoveDelay);
  t.Field("MaxSpeed", &SquashFollowCube::MaxSpeed);
  t.Field("WakeSound", &SquashFollowCube::WakeSound);
  t.Runtime("velocity", &SquashFollowCube::velocity);
  t.Runtime("acceleration", &SquashFollowCube::acceleration);
  t.Runtime("targetPosition", &SquashFollowCube::targetPosition);
  t.Runtime("awake", &SquashFollowCube::awake);
  t.Runtime("shaking", &SquashFollowCube::shaking);
  t.Runtime("moving", &SquashFollowCube::moving);
  t.Runtime("smashing", &SquashFollowCube::smashing);
  t.Runtime("pushing", &SquashFollowCube::pushing);
}

}  // namespace quarn
