#pragma once

namespace quarn {

class Digger;
class DiggerGameLink;
class WorldObject;

// Ways from a tile to the heroine and the game controller behind her, for the objects that have no
// reference of their own (cubes placed by the tower).
class MechanicsLinks {
 public:
  // The heroine of the tower in play, or null.
  static Digger* TheDigger();
  // The heroine's game link, or null when there is no heroine.
  static DiggerGameLink* GameLink();
  // wo is the heroine.
  static Digger* AsDigger(WorldObject* wo);
};

}  // namespace quarn
