#pragma once
#include "engine/base/Vec.hpp"

namespace quarn {

// A sound the heroine makes where she moves or strikes; sleeping creatures and the dragon listen for it.
struct Noise {
  eng::Vec3 Position{};

  Noise() = default;
  explicit Noise(eng::Vec3 position) : Position(position) {}
};

}  // namespace quarn
