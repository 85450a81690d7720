#include "app/AutoplayBot.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/loop/Time.hpp"
#include "game/core/Game.hpp"
#include "game/enemies/Dragon.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/enemies/FinalDragon.hpp"
#include "game/enemies/FinalDragonHitBox.hpp"
#include "game/enemies/Thwomp.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/mechanics/CrackedCube.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/MovingCube.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {

// After this many decisions in the same cell the greedy bot tries a random side, so a layout it does
// not understand cannot hold it forever.
constexpr int kStuckDecisions = 6;

eng::SwipeDirection Toward(int side) {
  return side < 0 ? eng::SwipeDirection::Left : eng::SwipeDirection::Right;
}

}  // namespace

AutoplayBot::AutoplayBot(Kind kind, uint32_t seed) : kind_(kind), random_(int32_t(seed)) {}

std::optional<AutoplayBot::Kind> AutoplayBot::KindFromName(const std::string& name) {
  if (name == "random") return Kind::Random;
  if (name == "greedy") return Kind::Greedy;
  return std::nullopt;
}

void AutoplayBot::Update(eng::ScriptedInput& input, double now) {
  if (now < busyUntil_ || !World::HasInstance()) return;
  World& world = World::Instance();
  WorldObject* heroine = world.GameLink().Digger();
  Digger* digger = heroine ? heroine->Owner().Get<Digger>() : nullptr;
  if (!digger) return;
  std::optional<eng::SwipeDirection> direction = Decide(world, *digger);
  if (!direction) return;
  input.At(now).Swipe(*direction, SwipeCm, SwipeSeconds);
  busyUntil_ = input.Cursor() + SettleFrames * eng::ScriptedInput::FrameSeconds;
}

std::optional<eng::SwipeDirection> AutoplayBot::Decide(const World& world, Digger& digger) {
  if (kind_ == Kind::Greedy && FreeToSwing(digger))
    if (std::optional<eng::SwipeDirection> up = StrikeFromBelow(world, digger)) return up;
  if (!Ready(digger)) return std::nullopt;
  return kind_ == Kind::Random ? DecideRandom() : DecideGreedy(world, digger);
}

bool AutoplayBot::Ready(const Digger& digger) {
  if (digger.IsDead || digger.WaitingSave || digger.Hitting() || digger.HasQueuedAction()) return false;
  const Walker* walker = digger.GetWalker();
  return !walker || walker->IsGrounded;
}

bool AutoplayBot::FreeToSwing(const Digger& digger) {
  return !digger.IsDead && !digger.WaitingSave && !digger.Hitting() && !digger.HasQueuedAction();
}

// In the air (under the parachute she falls slower than a creature does) one dropping down her shaft
// lands on her head: she swings up at it before it gets there, as a player does.
std::optional<eng::SwipeDirection> AutoplayBot::StrikeFromBelow(const World& world, const Digger& digger) {
  const Walker* walker = digger.GetWalker();
  if (!walker || walker->IsGrounded) return std::nullopt;
  const Coord at = world.NormalizeCoord(digger.Coord);
  for (int dy = 1; dy <= FallingThreatReach; ++dy) {
    const Coord above = world.NormalizeCoord(at + Coord(0, -dy));
    if (!world.IsCoordValid(above)) break;
    const WorldObject* wo = world.GetTile(above);
    // Only a wild pig chasing her down, falling: one standing on a ledge over her is no threat, and the
    // others do not follow her down.
    if (Movable::IsEnemy(wo)) {
      const Walker* w = wo->Walker.Get();
      const bool chaser = wo->Owner().Get<EnemyFollow>() && !wo->Broken();
      return chaser && w && !w->IsGrounded ? std::optional(eng::SwipeDirection::Up) : std::nullopt;
    }
    if (wo && wo->WorldObjectType != WorldObjectType::Coin) break;
  }
  return std::nullopt;
}

std::optional<eng::SwipeDirection> AutoplayBot::DecideRandom() {
  // Down half of the time, the sides a quarter each; up is never useful to a digger going down.
  const int draw = random_.Range(0, 4);
  if (draw < 2) return eng::SwipeDirection::Down;
  return draw == 2 ? eng::SwipeDirection::Left : eng::SwipeDirection::Right;
}

std::optional<eng::SwipeDirection> AutoplayBot::DecideGreedy(const World& world, Digger& digger) {
  const Coord at = world.NormalizeCoord(digger.Coord);
  // The floor she broke is gone but she has not started to fall yet: a blow now would land on whatever
  // she falls onto, unseen. She waits for the drop (a short while at most).
  if (world.IsCoordValid(world.NormalizeCoord(at + Coord::Down)) && Passable(world, at + Coord::Down) &&
      fallWaitFrames_ < MaxFallWaitFrames) {
    ++fallWaitFrames_;
    return std::nullopt;
  }
  fallWaitFrames_ = 0;
  if (at != lastCoord_) waitedFrames_ = 0;
  sameCellDecisions_ = at == lastCoord_ ? sameCellDecisions_ + 1 : 0;
  lastCoord_ = at;
  if (std::optional<eng::SwipeDirection> fight = FightFinalDragon(world, at, digger)) return fight;
  if (std::optional<eng::SwipeDirection> strike = Strike(world, at)) return strike;
  // The dragon has landed on her row: off it, down if at all possible.
  if (DragonOnRow(world, at)) {
    if (SafeToDig(world, at, digger, 0)) return eng::SwipeDirection::Down;
    if (std::optional<int> side = FloorSide(world, at, digger, 0)) return Toward(*side);
  }
  // A piston is about to slam through her cell: out of its line; through the one below: wait it out.
  if (CrusherLine(world, at)) {
    if (SafeToDig(world, at, digger, 0)) return eng::SwipeDirection::Down;
    return Toward(SafeSide(world, at, digger));
  }
  // One about to drop after her down her hole is met with a blow upward rather than with her back
  // turned, digging; she waits for it a little while.
  if (ThreatAbove(world, at) && waitedFrames_ < MaxWaitFrames) {
    ++waitedFrames_;
    sameCellDecisions_ = std::max(0, sameCellDecisions_ - 1);
    return std::nullopt;
  }
  if (sameCellDecisions_ >= kStuckDecisions) {
    sameCellDecisions_ = 0;
    return Toward(SafeSide(world, at, digger));
  }
  const bool canDig = SafeToDig(world, at, digger, WayOnDepth);
  if (EnemySide(world, at) && canDig) return eng::SwipeDirection::Down;
  if (std::optional<int> side = CoinSide(world, at, digger)) return Toward(*side);
  if (canDig) return eng::SwipeDirection::Down;
  if (std::optional<int> side = FloorSide(world, at, digger, WayOnDepth)) return Toward(*side);
  // Every way down in reach ends in a pit (or on the last floor there is): one of them still beats
  // wandering.
  if (SafeToDig(world, at, digger, 0)) return eng::SwipeDirection::Down;
  if (std::optional<int> side = FloorSide(world, at, digger, 0)) return Toward(*side);
  return Toward(SafeSide(world, at, digger));
}

bool AutoplayBot::Passable(const World& world, Coord coord) {
  const WorldObject* wo = world.GetTile(world.NormalizeCoord(coord));
  return !wo || wo->WorldObjectType == WorldObjectType::Coin;
}

bool AutoplayBot::FallsThrough(const WorldObject* wo) {
  // A creature or a cart under her goes its way and a cracked floor gives way under her: what is below
  // is what she lands on in the end.
  return !wo || wo->WorldObjectType == WorldObjectType::Coin ||
         wo->WorldObjectType == WorldObjectType::Cart || Movable::IsEnemy(wo) ||
         wo->Owner().Get<CrackedCube>();
}

bool AutoplayBot::Hazard(const WorldObject* wo) {
  if (!wo) return false;
  if (wo->WorldObjectType == WorldObjectType::Spike) return true;
  if (wo->WorldObjectType == WorldObjectType::FireballCube) return false;  // a cube to break, not fire
  // A piston's head and arm crush; flying fire (a thrower's fireball, a dragon's breath) has no kind of
  // its own; its name tells.
  const std::string& name = wo->Owner().Name();
  if (name.find("Thwomp") != std::string::npos && !wo->Owner().Get<ThwompCube>()) return true;
  return name.find("Fire") != std::string::npos && name.find("Thrower") == std::string::npos;
}

bool AutoplayBot::Diggable(const World& world, Coord coord, Digger& digger) {
  const Coord c = world.NormalizeCoord(coord);
  if (!world.IsCoordValid(c)) return false;
  WorldObject* wo = world.GetTile(c);
  if (!wo) return true;  // an open cell: she falls
  if (Hazard(wo)) return false;
  return wo->BreakableBy(&digger);
}

bool AutoplayBot::SafeLanding(const World& world, Coord coord) {
  for (int depth = 1; depth <= FallReach; ++depth) {
    const Coord below = world.NormalizeCoord(coord + Coord(0, depth * Coord::Down.y));
    if (!world.IsCoordValid(below)) return true;
    const WorldObject* wo = world.GetTile(below);
    if (FallsThrough(wo)) continue;
    return !Hazard(wo);
  }
  return true;
}

bool AutoplayBot::SafeToDig(const World& world, Coord at, Digger& digger, int lookAhead) {
  const Coord below = at + Coord::Down;
  return Diggable(world, below, digger) && SafeLanding(world, below) && !CrusherLine(world, below) &&
         DropLeadsOn(world, below, digger, lookAhead);
}

bool AutoplayBot::SafeToWalk(const World& world, Coord coord, Digger& digger, int lookAhead) {
  const Coord c = world.NormalizeCoord(coord);
  if (!world.IsCoordValid(c) || !Passable(world, c) || !SafeLanding(world, c) || CrusherLine(world, c))
    return false;
  // Stepping over a gap drops her into it.
  const Coord below = world.NormalizeCoord(c + Coord::Down);
  return !world.IsCoordValid(below) || !Passable(world, below) ||
         DropLeadsOn(world, below, digger, lookAhead);
}

Coord AutoplayBot::RestingCell(const World& world, Coord entered) {
  Coord rest = world.NormalizeCoord(entered);
  for (int depth = 0; depth < FallReach; ++depth) {
    const Coord below = world.NormalizeCoord(rest + Coord::Down);
    if (!world.IsCoordValid(below)) return Coord::None;
    if (!FallsThrough(world.GetTile(below))) return rest;
    rest = below;
  }
  return Coord::None;
}

bool AutoplayBot::DropLeadsOn(const World& world, Coord entered, Digger& digger, int depth) {
  const Coord rest = RestingCell(world, entered);
  return rest == Coord::None || WayOn(world, rest, digger, depth);
}

bool AutoplayBot::Loose(const World& world, WorldObject* wo, Digger& digger) {
  if (!wo || Hazard(wo)) return false;
  if (Movable::IsEnemy(wo) || wo->Walker) return true;
  if (wo->Owner().Get<MovingCube>()) return MoverCanLeave(world, *wo, true);
  return wo->BreakableBy(&digger);
}

bool AutoplayBot::MoverCanLeave(const World& world, const WorldObject& mover, bool upwards) {
  // A moving block jammed between blocks above and below stays where it is.
  const Coord at = world.NormalizeCoord(mover.Coord);
  return Passable(world, at + Coord::Down) || (upwards && Passable(world, at + Coord::Up));
}

bool AutoplayBot::WayOn(const World& world, Coord rest, Digger& digger, int depth) {
  if (depth <= 0) return true;
  for (int side : {-1, 1}) {
    // Along the floor from where she rests (her own cell is looked at on the first side only).
    for (int step = side < 0 ? 0 : 1;; ++step) {
      const Coord cell = world.NormalizeCoord(rest + Coord(side * step, 0));
      if (!world.IsCoordValid(cell)) break;
      WorldObject* wo = world.GetTile(cell);
      if (step > 0 && !Passable(world, cell)) {
        if (Loose(world, wo, digger)) return true;
        break;
      }
      const Coord below = world.NormalizeCoord(cell + Coord::Down);
      if (!world.IsCoordValid(below)) return true;
      WorldObject* floor = world.GetTile(below);
      if (FallsThrough(floor)) {  // a gap she drops through: she walks no further
        if (SafeLanding(world, cell) && DropLeadsOn(world, below, digger, depth - 1)) return true;
        break;
      }
      if (Hazard(floor)) break;
      if (floor->Walker) return true;  // a block she pushes aside
      // A moving block under her carries her down only when there is room below it.
      if (floor->Owner().Get<MovingCube>() && MoverCanLeave(world, *floor, false)) return true;
      if (floor->BreakableBy(&digger) && SafeLanding(world, below) &&
          DropLeadsOn(world, below, digger, depth - 1))
        return true;
    }
  }
  return false;
}

std::optional<eng::SwipeDirection> AutoplayBot::Strike(const World& world, Coord at) {
  // One that followed her down the hole she dug would land on her: strike it first.
  if (Movable::IsEnemy(world.GetTile(world.NormalizeCoord(at + Coord::Up)))) return eng::SwipeDirection::Up;
  if (Movable::IsEnemy(world.GetTile(world.NormalizeCoord(at + Coord::Down))))
    return eng::SwipeDirection::Down;
  for (int side : {-1, 1})
    if (Movable::IsEnemy(world.GetTile(world.NormalizeCoord(at + Coord(side, 0))))) return Toward(side);
  return std::nullopt;
}

bool AutoplayBot::ThreatAbove(const World& world, Coord at) {
  // Up the open shaft over her: something in it, or beside it on a row it opens into, can follow her
  // down.
  for (int dy = 1; dy <= ShaftReach; ++dy) {
    const Coord shaft = at + Coord(0, -dy);
    if (Movable::IsEnemy(world.GetTile(world.NormalizeCoord(shaft)))) return true;
    if (!Passable(world, shaft)) return false;
    for (int dx = -2; dx <= 2; ++dx)
      if (dx != 0 && Movable::IsEnemy(world.GetTile(world.NormalizeCoord(shaft + Coord(dx, 0))))) return true;
  }
  return false;
}

std::optional<int> AutoplayBot::EnemySide(const World& world, Coord at) {
  for (int side : {-1, 1}) {
    for (int distance = 1; distance <= EnemyReach; ++distance) {
      const WorldObject* wo = world.GetTile(world.NormalizeCoord(at + Coord(side * distance, 0)));
      if (Movable::IsEnemy(wo)) return side;
      if (wo && wo->WorldObjectType != WorldObjectType::Coin) break;  // a wall between them
    }
  }
  return std::nullopt;
}

std::optional<int> AutoplayBot::CoinSide(const World& world, Coord at, Digger& digger) const {
  for (int distance = 1; distance <= CoinReach; ++distance) {
    for (int side : {-1, 1}) {
      bool open = true;
      for (int step = 1; step < distance && open; ++step)
        open = SafeToWalk(world, at + Coord(side * step, 0), digger, WayOnDepth);
      const Coord cell = at + Coord(side * distance, 0);
      const WorldObject* wo = world.GetTile(world.NormalizeCoord(cell));
      if (open && wo && wo->WorldObjectType == WorldObjectType::Coin && SafeLanding(world, cell)) return side;
    }
  }
  return std::nullopt;
}

std::optional<int> AutoplayBot::FloorSide(const World& world, Coord at, Digger& digger, int lookAhead) const {
  for (int distance = 1; distance <= FloorReach; ++distance) {
    for (int side : {-1, 1}) {
      const Coord cell = at + Coord(side * distance, 0);
      if (!world.IsCoordValid(world.NormalizeCoord(cell))) continue;
      // The first blocking cell on the way: a breakable one is hit (she clears the way), anything
      // else ends the search on this side.
      bool open = true;
      for (int step = 1; step <= distance && open; ++step)
        open = SafeToWalk(world, at + Coord(side * step, 0), digger, lookAhead);
      if (open && SafeToDig(world, cell, digger, lookAhead)) return side;
      const WorldObject* beside = world.GetTile(world.NormalizeCoord(cell));
      if (!open && distance == 1 && beside && Diggable(world, cell, digger) && !Movable::IsEnemy(beside))
        return side;
    }
  }
  return std::nullopt;
}

int AutoplayBot::SafeSide(const World& world, Coord at, Digger& digger) {
  // A side she can step to or hit without harm; when both or neither are, a seeded coin toss.
  const int toss = random_.Range(0, 2) == 0 ? -1 : 1;
  for (int side : {toss, -toss}) {
    const Coord cell = at + Coord(side, 0);
    const WorldObject* wo = world.GetTile(world.NormalizeCoord(cell));
    if (SafeToWalk(world, cell, digger, WayOnDepth) || (wo && !Hazard(wo) && !Movable::IsEnemy(wo)))
      return side;
  }
  return toss;
}

bool AutoplayBot::CrusherLine(const World& world, Coord cell) {
  const Coord c = world.NormalizeCoord(cell);
  for (Coord step : {Coord::Up, Coord::Down, Coord::Left, Coord::Right}) {
    Coord look = c;
    for (int k = 1; k <= 5; ++k) {
      look = world.NormalizeCoord(look + step);
      if (!world.IsCoordValid(look)) break;
      const WorldObject* wo = world.GetTile(look);
      if (!wo) continue;
      const auto* piston = wo->Owner().Get<ThwompCube>();
      // What she can see: the tremble before a launch, or the head on its way out.
      const Thwomp* head = piston ? piston->Head() : wo->Owner().Get<Thwomp>();
      const bool aimed = piston ? Coord(piston->FiringDirection()) == Coord(-step.x, -step.y)
                                : head && Coord(head->TravelDirection()) == Coord(-step.x, -step.y);
      // A tremble is noticed a moment after it begins, as a player's eye takes it in.
      const bool shaking =
          piston && piston->Trembling() && eng::Time::Now() - piston->TrembleStart() >= ReactionSeconds;
      const bool live = shaking || (head && head->Moving() && !head->Retreating());
      if (aimed && live) return true;
      break;
    }
  }
  return false;
}

bool AutoplayBot::DragonOnRow(const World& world, Coord at) {
  if (!Game::HasInstance()) return false;
  eng::SceneObject* root = Game::Instance().Dragon.Get();
  const Dragon* dragon = root ? root->GetInChildren<Dragon>(eng::IncludeInactive::No) : nullptr;
  const Dragon::AttackSpot* spot = dragon ? dragon->CurrentSpot() : nullptr;
  const WorldObject* tile = spot ? spot->AttackTile.Get() : nullptr;
  return tile && world.NormalizeCoord(tile->Coord).y == at.y &&
         world.NormalizeCoord(tile->Coord).Section == at.Section;
}

std::optional<eng::SwipeDirection> AutoplayBot::FightFinalDragon(const World& world, Coord at,
                                                                 Digger& digger) {
  const TileMap* map = world.GetSection(at.Section);
  if (!map || !map->IsEnd) return std::nullopt;
  const FinalDragon* dragon = nullptr;
  for (int y = 0; y < map->Rows && !dragon; ++y)
    for (int x = 0; x < map->Columns && !dragon; ++x)
      if (const auto* box = dynamic_cast<const FinalDragonHitBox*>(map->TileAt(x, y)))
        dragon = box->Dragon.Get();
  if (!dragon || dragon->IsDead) return std::nullopt;
  auto body = [&](Coord c) {
    return dynamic_cast<const FinalDragonHitBox*>(world.GetTile(world.NormalizeCoord(c))) != nullptr;
  };
  // Its body right above or below her: every blow counts.
  if (body(at + Coord::Down)) return eng::SwipeDirection::Down;
  if (body(at + Coord::Up)) return eng::SwipeDirection::Up;
  return std::nullopt;
}

}  // namespace quarn
