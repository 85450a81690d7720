#pragma once
#include <cstdint>
#include <vector>

#include "game/mechanics/PowerUp.hpp"

namespace quarn {

// The power-ups of one shop pack and its price in premium currency.
struct PowerUpPack {
  std::vector<PowerUp> PowerUps;
  int32_t Price = 0;
};

}  // namespace quarn
