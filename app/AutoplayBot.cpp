#include "app/AutoplayBot.hpp"

#include <cstdlib>

#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Walker.hpp"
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
  const Digger* digger = heroine ? heroine->Owner().Get<Digger>() : nullptr;
  if (!digger) return;
  std::optional<eng::SwipeDirection> direction = Decide(world, *digger);
  if (!direction) return;
  input.At(now).Swipe(*direction, SwipeCm, SwipeSeconds);
  busyUntil_ = input.Cursor() + SettleFrames * eng::ScriptedInput::FrameSeconds;
  ++swipes_;
}

std::optional<eng::SwipeDirection> AutoplayBot::Decide(const World& world, const Digger& digger) {
  if (!Ready(digger)) return std::nullopt;
  return kind_ == Kind::Random ? DecideRandom() : DecideGreedy(world, digger);
}

bool AutoplayBot::Ready(const Digger& digger) {
  if (digger.IsDead || digger.WaitingSave || digger.Hitting() || digger.HasQueuedAction()) return false;
  const Walker* walker = digger.GetWalker();
  return !walker || walker->IsGrounded;
}

std::optional<eng::SwipeDirection> AutoplayBot::DecideRandom() {
  // Down half of the time, the sides a quarter each; up is never useful to a digger going down.
  const int draw = random_.Range(0, 4);
  if (draw < 2) return eng::SwipeDirection::Down;
  return draw == 2 ? eng::SwipeDirection::Left : eng::SwipeDirection::Right;
}

std::optional<eng::SwipeDirection> AutoplayBot::DecideGreedy(const World& world, const Digger& digger) {
  auto& self = const_cast<Digger&>(digger);
  const Coord at = world.NormalizeCoord(digger.Coord);
  sameCellDecisions_ = at == lastCoord_ ? sameCellDecisions_ + 1 : 0;
  lastCoord_ = at;
  if (sameCellDecisions_ >= kStuckDecisions) {
    sameCellDecisions_ = 0;
    return Toward(random_.Range(0, 2) == 0 ? -1 : 1);
  }
  if (std::optional<int> side = CoinSide(world, at)) return Toward(*side);
  if (Diggable(world, at + Coord::Down, self)) return eng::SwipeDirection::Down;
  if (std::optional<int> side = FloorSide(world, at, self)) return Toward(*side);
  return Toward(random_.Range(0, 2) == 0 ? -1 : 1);
}

bool AutoplayBot::Passable(const World& world, Coord coord) {
  const WorldObject* wo = world.GetTile(world.NormalizeCoord(coord));
  return !wo || wo->WorldObjectType == WorldObjectType::Coin;
}

bool AutoplayBot::Hazard(const WorldObject* wo) {
  return wo && wo->WorldObjectType == WorldObjectType::Spike;
}

bool AutoplayBot::Diggable(const World& world, Coord coord, Digger& digger) {
  const Coord c = world.NormalizeCoord(coord);
  if (!world.IsCoordValid(c)) return false;
  WorldObject* wo = world.GetTile(c);
  if (!wo) return true;  // an open cell: she falls
  if (Hazard(wo)) return false;
  return wo->BreakableBy(&digger);
}

std::optional<int> AutoplayBot::CoinSide(const World& world, Coord at) const {
  for (int distance = 1; distance <= CoinReach; ++distance) {
    for (int side : {-1, 1}) {
      bool open = true;
      for (int step = 1; step < distance && open; ++step) open = Passable(world, at + Coord(side * step, 0));
      const WorldObject* wo = world.GetTile(world.NormalizeCoord(at + Coord(side * distance, 0)));
      if (open && wo && wo->WorldObjectType == WorldObjectType::Coin) return side;
    }
  }
  return std::nullopt;
}

std::optional<int> AutoplayBot::FloorSide(const World& world, Coord at, Digger& digger) const {
  for (int distance = 1; distance <= FloorReach; ++distance) {
    for (int side : {-1, 1}) {
      const Coord cell = at + Coord(side * distance, 0);
      if (!world.IsCoordValid(world.NormalizeCoord(cell))) continue;
      // The first blocking cell on the way: a breakable one is hit (she clears the way), anything
      // else ends the search on this side.
      bool open = true;
      for (int step = 1; step <= distance && open; ++step) open = Passable(world, at + Coord(side * step, 0));
      if (open && Diggable(world, cell + Coord::Down, digger)) return side;
      if (!open && distance == 1 && Diggable(world, cell, digger)) return side;
    }
  }
  return std::nullopt;
}

}  // namespace quarn
