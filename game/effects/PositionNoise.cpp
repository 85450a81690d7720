/*
 * Nudges the object once at start, along its own right axis.
 */
#include "game/effects/PositionNoise.hpp"

#include "engine/base/Mathx.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

float PositionNoise::Offset(float y) {
  // Centres the noise on zero before scaling: 0.75 gives 0.25 / 8 = 0.03125 units.
  return (eng::Mathx::PerlinNoise(0, y * 0.5f) - 0.5f) / 8;
}

void PositionNoise::OnStart() {
  eng::Transform& t = Owner().GetTransform();
  t.SetLocalPosition(t.LocalPosition() + t.Right() * Offset(t.Position().y));
}

void PositionNoise::Describe(eng::TypeBuilder<PositionNoise>& t) {
  t.Name("PositionNoise").Base<eng::Component>();
}

}  // namespace quarn
