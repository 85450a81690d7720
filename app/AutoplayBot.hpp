#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/backend/headless/ScriptedInput.hpp"
#include "engine/base/Random.hpp"
#include "game/world/Coord.hpp"

namespace quarn {

class Digger;
class World;
class WorldObject;

// The autoplay player: looks at the heroine and the tiles round her and, when she is ready for a new
// command, swipes across the screen through the same raw touch events a person's finger makes.
//   random: a seeded random swipe, mostly downwards.
//   greedy: strikes an enemy beside or below her, digs away from an enemy coming along her row, grabs a
//           coin a few cells to the side when the way there is open, else digs down, else walks to the
//           nearest column whose floor she can break. It never walks or digs into a hazard (spikes,
//           fire) nor onto one she would fall on, and drops into a pit with no way further down only
//           when every other way down ends in one too. It waits for a creature up the open shaft over
//           her to drop (and strikes it), and for her own drop through a floor she has just broken.
//           It reads the hazards as a player does: out of the line of a trembling piston or of a
//           head on its way out (and waits rather than step into one), off the row the dragon has
//           landed on, and in the tower's end it strikes the final dragon's body from above or below.
class AutoplayBot {
 public:
  enum class Kind { Random, Greedy };

  AutoplayBot(Kind kind, uint32_t seed);

  // "random" or "greedy"; nothing for any other name.
  static std::optional<Kind> KindFromName(const std::string& name);

  // Called before each frame with the real time the frame starts at; writes at most one swipe.
  void Update(eng::ScriptedInput& input, double now);

  // The command for a heroine who is ready; nothing when there is no heroine or she is busy.
  std::optional<eng::SwipeDirection> Decide(const World& world, Digger& digger);

  // Centimetres and seconds of one swipe: well past the recogniser's distance, quick enough for it.
  static constexpr float SwipeCm = 1.5f;
  static constexpr double SwipeSeconds = 4.0 / 60.0;
  // Frames after a swipe ends before the bot looks again, so the heroine has taken the command.
  static constexpr int SettleFrames = 2;
  // How many cells to each side the greedy bot looks for coins and for a floor to break.
  static constexpr int CoinReach = 3;
  static constexpr int FloorReach = 8;
  // How many cells along her row an enemy counts as coming at her.
  static constexpr int EnemyReach = 4;
  // How far down a fall is followed to see what she lands on.
  static constexpr int FallReach = 12;
  // How far up the open shaft over her a creature counts as one that may drop after her.
  static constexpr int ShaftReach = 5;
  // How long she waits in a cell for a creature above to drop after her.
  static constexpr int MaxWaitFrames = 90;
  // How long she waits to fall through a floor she has just broken before deciding anyway.
  static constexpr int MaxFallWaitFrames = 20;
  // How many rows past the one she drops into are searched for a way on before she drops.
  static constexpr int WayOnDepth = 2;
  // How long a piston trembles before she notices it.
  static constexpr float ReactionSeconds = 0.25f;
  // How far above her, while she is in the air, a creature counts as about to land on her.
  static constexpr int FallingThreatReach = 2;

 private:
  static bool Ready(const Digger& digger);
  static bool FreeToSwing(const Digger& digger);
  static std::optional<eng::SwipeDirection> StrikeFromBelow(const World& world, const Digger& digger);
  std::optional<eng::SwipeDirection> DecideRandom();
  std::optional<eng::SwipeDirection> DecideGreedy(const World& world, Digger& digger);
  static bool Passable(const World& world, Coord coord);
  static bool Diggable(const World& world, Coord coord, Digger& digger);
  static bool Hazard(const WorldObject* wo);
  // Whether a fall goes on through the cell: empty, a coin, or something that moves out of the way.
  static bool FallsThrough(const WorldObject* wo);
  // Whether an open cell is safe to be in: nothing harmful in it and no hazard where she would land.
  static bool SafeLanding(const World& world, Coord coord);
  // Digging the floor under her / stepping into the cell is safe; with lookAhead > 0 the drop that
  // follows must also leave a way on that many rows down.
  static bool SafeToDig(const World& world, Coord at, Digger& digger, int lookAhead);
  static bool SafeToWalk(const World& world, Coord coord, Digger& digger, int lookAhead);
  // The cell she comes to rest in after entering an open cell; None when the fall goes out of sight.
  static Coord RestingCell(const World& world, Coord entered);
  // Whether a drop into an open cell leaves her a way further down: the row she lands in is not a pit.
  static bool DropLeadsOn(const World& world, Coord entered, Digger& digger, int depth);
  // Whether the row she rests in has a way on: a floor to break or a gap to drop through (each with a
  // way on of its own, up to depth rows down), or a block at the end she can break or that moves.
  static bool WayOn(const World& world, Coord rest, Digger& digger, int depth);
  // A block that may open: breakable without harm, a creature to strike, or one that moves away.
  static bool Loose(const World& world, WorldObject* wo, Digger& digger);
  // Whether a moving block has room to move down (or, with upwards, up) out of its cell.
  static bool MoverCanLeave(const World& world, const WorldObject& mover, bool upwards);
  static std::optional<eng::SwipeDirection> Strike(const World& world, Coord at);
  // A piston that is trembling or out whose line passes through the cell.
  static bool CrusherLine(const World& world, Coord cell);
  // The dragon has landed for an attack on her row.
  static bool DragonOnRow(const World& world, Coord at);
  // In the tower's end: a blow on the final dragon's body above or below her, else the way to it.
  static std::optional<eng::SwipeDirection> FightFinalDragon(const World& world, Coord at, Digger& digger);
  static std::optional<int> EnemySide(const World& world, Coord at);
  static bool ThreatAbove(const World& world, Coord at);
  std::optional<int> CoinSide(const World& world, Coord at, Digger& digger) const;
  std::optional<int> FloorSide(const World& world, Coord at, Digger& digger, int lookAhead) const;
  int SafeSide(const World& world, Coord at, Digger& digger);

  Kind kind_;
  eng::Random random_;
  double busyUntil_ = 0;
  Coord lastCoord_ = Coord::None;
  int sameCellDecisions_ = 0;
  int waitedFrames_ = 0;
  int fallWaitFrames_ = 0;
};

}  // namespace quarn
