#pragma once
#include <cstdint>

namespace eng {

// An 8-bit colour as the screen gets it.
struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Rgba&) const = default;
};

}  // namespace eng
