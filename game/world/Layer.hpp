#pragma once
#include <cstdint>

namespace eng {
class Engine;
}

namespace quarn {

// The game's physics and render layers, by the names the engine's layer table gives them.
// Values come from the current engine, so a new engine with another table answers for itself.
class Layer {
 public:
  static int Digger();
  static int Cube();
  static int Enemy();
  static int Coin();
  static int Lights();
  static uint32_t DiggerMask();
  static uint32_t CubeMask();
  static uint32_t EnemyMask();
  static uint32_t CoinMask();

  // Names the layers the game uses in the engine's table where they are not named yet.
  static void Register(eng::Engine& engine);

  static constexpr int kDigger = 8;
  static constexpr int kCube = 9;
  static constexpr int kEnemy = 10;
  static constexpr int kCoin = 11;
  static constexpr int kLights = 12;
};

}  // namespace quarn
