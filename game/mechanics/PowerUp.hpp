#pragma once
#include <cstdint>

#include "game/mechanics/PowerUpKind.hpp"

namespace quarn {

// A number of one power-up kind (a pack's entry, a starter pack's content).
struct PowerUp {
  PowerUpKind Kind = PowerUpKind::None;
  int32_t Count = 0;
};

}  // namespace quarn
