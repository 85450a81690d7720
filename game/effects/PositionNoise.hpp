#pragma once

#include "engine/object/Component.hpp"

namespace quarn {

// Shifts a decoration sideways once by a smooth noise of its height, within 1/16 unit either way, so a
// column of the same piece does not line up too neatly.
class PositionNoise : public eng::ComponentOf<PositionNoise> {
 public:
  // The shift for a piece at world height `y`.
  static float Offset(float y);

  void OnStart() override;
  static void Describe(eng::TypeBuilder<PositionNoise>& t);
};

}  // namespace quarn
