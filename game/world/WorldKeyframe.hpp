#pragma once
#include <array>
#include <string>

#include "engine/base/Color.hpp"

namespace quarn {

// One point of the day cycle: the colours both towers draw with, the sky behind the walls, the sky
// light the light map is multiplied with, and how strongly the stars show.
struct WorldKeyframe {
  static constexpr int PaletteSize = 32;  // 16 entries per tower
  std::string Name;
  std::array<eng::Color, PaletteSize> Palette{};
  eng::Color SkyTop = eng::Color::Black();
  eng::Color SkyBottom = eng::Color::Black();
  eng::Color LightsSky = eng::Color::White();
  float Stars = 0;
};

}  // namespace quarn
