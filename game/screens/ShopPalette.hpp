#pragma once
#include "engine/render/Rgba.hpp"

namespace quarn {

// The colours the shop, the wheel and the character screens share: light texts and gold prices on
// night-blue plates, and one colour for each kind of button (green buys or plays, purple goes back,
// red declines, blue does the rest).
struct ShopPalette {
  static constexpr eng::Rgba White{255, 255, 255, 255};
  static constexpr eng::Rgba Gold{255, 214, 110, 255};
  static constexpr eng::Rgba Green{94, 190, 90, 255};
  static constexpr eng::Rgba Blue{78, 121, 191, 255};
  static constexpr eng::Rgba Purple{138, 91, 200, 255};
  static constexpr eng::Rgba Red{200, 80, 80, 255};
  static constexpr eng::Rgba Plate{40, 46, 86, 250};
};

}  // namespace quarn
