#pragma once
#include <string>

#include "engine/base/Vec.hpp"

namespace quarn {

// The HUD's notices as the run sees them: the combo flash over a kill and the pop-up of an item just
// obtained, found in the GUI root's registry (nothing shows while the screen is not loaded).
class RunNotices {
 public:
  static void ShowCombo(int count, eng::Vec3 worldPosition);
  static void ShowItemGet(const std::string& itemName, bool inShop);
  // The stock of owned power-ups changed (one was taken from a selector).
  static void RefreshPowerUpCounters();
};

}  // namespace quarn
