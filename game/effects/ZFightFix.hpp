#pragma once

#include "engine/object/Component.hpp"

namespace quarn {

// Moves a decoration a little along the depth axis once, by a uniform share of `Range` either way, so
// decorations in the same plane do not flicker against each other.
class ZFightFix : public eng::ComponentOf<ZFightFix> {
 public:
  float Range = 0.1f;

  void OnStart() override;
  static void Describe(eng::TypeBuilder<ZFightFix>& t);
};

}  // namespace quarn
