/*
 * Flies a ball along a timed path and keeps its grid cell in step with its position. Fire stores
 * both end points and the start time, and OnFixedStep works out the position from those alone,
 * strikes tiles in the way and calls Stop when the ball is blocked or its time is up. OnHit either
 * ends the flight or calls Fire again with new end points, so a returned ball runs through the
 * same step code.
 */
#include "game/enemies/DragonFireball.hpp"

#include <algorithm>

#include "engine/base/Mathx.hpp"
#include "engine/loop/Time.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

void DragonFireball::Fire(eng::Vec3 position, eng::Vec3 targetPosition) {
  if (Broken()) return;
  Owner().GetTransform().SetPosition(position);
  start = position;
  target = targetPosition;
  startTime = eng::Time::FixedNow();
  HazardContext::Play(Particles);
  HazardContext::Play(LaunchAudio);
  moving = true;
}

void DragonFireball::Stop() {
  if (eng::ParticleEmitter* p = Particles.Get()) p->SetEmitting(false);
  moving = false;
  RemoveCoord();
  if (quarn::Breakable* b = Breakable.Get()) b->Break({}, nullptr);
}

void DragonFireball::OnFixedStep() {
  if (!moving || !World::HasInstance()) return;
  World& world = World::Instance();
  const float t = std::clamp((eng::Time::FixedNow() - startTime) / TravelTime, 0.0f, 1.0f);
  // At t = 0.5 the ball has covered half the sideways distance but only about 3% of the drop
  // (0.5^5 = 0.031).
  const float e = t * t * t * t * t;  // quintic ease-in
  const eng::Vec3 p{start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * e, 0};
  Owner().GetTransform().SetPosition(p);
  const quarn::Coord c = world.GetCoordFromPosition(p);
  if (c == quarn::Coord::None || !world.IsCoordValid(c)) {
    if (t >= 1) Stop();
    return;
  }
  WorldObject* there = world.GetTile(c);
  if (there && there != this) {
    // The hit may destroy the tile, so the ref is read again afterwards. A tile that survives
    // stops the ball; one that breaks lets it fly on, and at t = 1 the next step ends it.
    eng::Ref<WorldObject> ref = there;
    there->OnHit(eng::Vec3::Down(), this, nullptr);
    HazardContext::Play(HitAudio);
    WorldObject* live = ref.Get();
    if (live && !live->Broken()) Stop();
    return;
  }
  const TileMap* map = world.GetSection(c.Section);
  if (!there && map && c.x >= 0 && c.x < map->Columns && c != Coord) MoveCoord(c);
  // Landed on nothing: it burns out where it fell.
  if (t >= 1) Stop();
}

void DragonFireball::RemoveCoord() {
  if (World::HasInstance() && World::Instance().IsCoordValid(Coord) &&
      World::Instance().GetTile(Coord) == this)
    WorldObject::RemoveCoord();
}

void DragonFireball::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject*) {
  if (!moving) return;
  if (direction.y > 0 || !hitter) {
    Stop();
    return;
  }
  const eng::Vec3 at = hitter->Owner().GetTransform().Position();
  // Thrown back along (1, 0, 0) by a hitter at x = 3, the ball restarts at x = 5 and heads for x =
  // 13, two units above the hitter.
  Fire(at + direction * 2.0f, at + eng::Vec3{10 * direction.x, 2, 0});
}

void DragonFireball::Describe(eng::TypeBuilder<DragonFireball>& t) {
  t.Name("DragonFireball").Base<WorldObject>();
  t.Field("Particles", &DragonFireball::Particles);
  t.Field("TravelTime", &DragonFireball::TravelTime);
  t.Field("HitAudio", &DragonFireball::HitAudio);
  t.Field("LaunchAudio", &DragonFireball::LaunchAudio);
  t.Runtime("moving", &DragonFireball::moving);
  t.Runtime("startTime", &DragonFireball::startTime);
  t.Runtime("start", &DragonFireball::start);
  t.Runtime("target", &DragonFireball::target);
}

}  // namespace quarn
