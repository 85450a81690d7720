/*
 * Draws one number from the engine's shared random source at start; below 0.5 it puts a half turn
 * in front of the object's local rotation.
 */
#include "game/effects/RandomRotate.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

void RandomRotate::OnStart() {
  if (Owner().GetEngine().SharedRandom().Value() >= 0.5f) return;
  eng::Transform& t = Owner().GetTransform();
  t.SetLocalRotation(eng::Quat::AngleAxis(180, eng::Vec3{0, 0, -1}) * t.LocalRotation());
}

void RandomRotate::Describe(eng::TypeBuilder<RandomRotate>& t) {
  t.Name("RandomRotate").Base<eng::Component>();
}

}  // namespace quarn
