#pragma once
#include "engine/render/Rgba.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

// The back of the screens that cover everything behind them while they are up (the store at work, the
// character deal, the screens over the character grid): a touch rectangle over the whole screen that
// holds the touches, and for the overlays a shade that dims what lies behind.
class ShopShade {
 public:
  static constexpr eng::Rgba Dim{10, 10, 22, 170};

  // The touch rectangle alone, behind the view's content.
  static void Blocker(eng::SceneObject& view);
  // The touch rectangle and the shade.
  static void Build(eng::SceneObject& view);
};

}  // namespace quarn
