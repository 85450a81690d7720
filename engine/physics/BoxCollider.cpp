/*
 * Describes a box by local centre and size, and works out its world bounds from the owner's
 * transform on each call.
 */
#include "engine/physics/BoxCollider.hpp"

namespace eng {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Name("BoxCollider").Base<Collider>();
  t.Field("center", &BoxCollider::Center);
  t.Field("size", &BoxCollider::Size);
}

Aabb BoxCollider::WorldBounds() const {
  const Transform& tr = Owner().GetTransform();
  return Aabb::Around(tr.Position(), tr.Rotation(), tr.LossyScale(), Center, Size);
}

}  // namespace eng
