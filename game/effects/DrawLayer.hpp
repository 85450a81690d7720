#pragma once

namespace quarn {

// The draw-list layers of the game's picture, back to front. Inside a layer, larger depth draws first.
struct DrawLayer {
  static constexpr int Sky = 0;
  static constexpr int Background = 1;
  static constexpr int Tiles = 2;
  static constexpr int Loose = 3;  // loose objects and creatures
  static constexpr int Heroine = 4;
  static constexpr int Particles = 5;
  static constexpr int Light = 6;
  static constexpr int Gui = 7;
};

}  // namespace quarn
