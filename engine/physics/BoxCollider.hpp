#pragma once
#include "engine/physics/Collider.hpp"

namespace eng {

// A box in the object's local space; its world bounds follow the object's world position, rotation
// and scale.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  Vec3 Center{};
  Vec3 Size{1, 1, 1};

  Aabb WorldBounds() const override;

  static void Describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace eng
