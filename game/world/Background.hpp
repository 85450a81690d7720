#pragma once
#include "engine/object/Component.hpp"
#include "game/world/Coord.hpp"

namespace quarn {

class TileMap;

// A section's background: the pieces placed behind the tiles of each cell. The tower calls these hooks
// when a section comes on screen and when it is released; the pieces themselves come with the
// backgrounds work, so this base places none.
class Background : public eng::ComponentOf<Background> {
 public:
  virtual void Initialize() {}
  // Makes sure the pool holds a key for every feature object and the wall.
  virtual void WarmUpPool() {}
  // Places the pieces of one cell; returns the last feature placed, carried from cell to cell.
  virtual Coord Setup(TileMap& map, Coord cell, Coord lastFeature) {
    (void)map;
    (void)cell;
    return lastFeature;
  }
  virtual void Free(TileMap& map, Coord cell) {
    (void)map;
    (void)cell;
  }

  static void Describe(eng::TypeBuilder<Background>& t) { t.Name("Background").Base<eng::Component>(); }
};

}  // namespace quarn
