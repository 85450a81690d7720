#pragma once
#include <array>

namespace quarn {

// Which drawer draws an object, decided once per object name and tower bank.
enum class DrawnAs { Hidden, Tile, RewardCube, Loose, Creature, Heroine, Crusher, Count };

// An object's art, resolved once per name and bank: its base sprites (up to four seeded variants),
// the tile dressing (per side, in the order top, right, down, left) and a creature's leg.
struct ObjectLook {
  DrawnAs kind = DrawnAs::Loose;
  bool missing = false;
  bool border = false;  // one of the tower's border tiles (its outer walls)
  int variants = 0;
  std::array<int, 4> base{};
  std::array<int, 4> side{-1, -1, -1, -1};
  std::array<int, 4> joint{-1, -1, -1, -1};
  std::array<int, 4> ornament{-1, -1, -1, -1};
  int leg = -1;
};

}  // namespace quarn
