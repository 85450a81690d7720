#pragma once

#include "engine/object/Component.hpp"

namespace quarn {

// Scene data for pictures at a multiple of the screen's size; it does nothing by itself.
class Screenshooter : public eng::ComponentOf<Screenshooter> {
 public:
  int SuperSize = 1;
  static void Describe(eng::TypeBuilder<Screenshooter>& t) {
    t.Name("Screenshooter").Base<eng::Component>();
    t.Field("SuperSize", &Screenshooter::SuperSize);
  }
};

}  // namespace quarn
