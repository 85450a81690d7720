#pragma once

namespace quarn {

// What the start and pause screens call to open the shop, the fortune wheel and the character grid;
// each answers false when its screen is not loaded.
class ScreenOpener {
 public:
  // From the start screen (fromPauseView false) or the pause screen: the shop then rebuilds the tower
  // only when it was opened from the start screen and power-ups were bought.
  static bool OpenShop(bool fromPauseView);
  static bool OpenWheel();
  static bool OpenCharacterSelect();
};

}  // namespace quarn
