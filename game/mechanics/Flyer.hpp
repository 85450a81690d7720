#pragma once
#include "game/mechanics/Movable.hpp"

namespace quarn {

// Sideways cell-to-cell movement that never falls and is blocked by any object in the next cell.
class Flyer : public eng::ComponentOf<Flyer, Movable> {
 public:
  void Move(eng::Vec3 direction) override;
  void Stop();

  void OnFixedStep() override;

  static void Describe(eng::TypeBuilder<Flyer>& t);
};

}  // namespace quarn
