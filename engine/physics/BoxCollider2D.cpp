/*
 * Treats the collider as a flat rectangle at the owner's world z. The bounds come from the general
 * box calculation and are then flattened; the ray test meets that plane and checks x and y against
 * them.
 */
#include "engine/physics/BoxCollider2D.hpp"

namespace eng {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  t.Name("BoxCollider2D").Base<Collider>();
  t.Field("offset", &BoxCollider2D::Offset);
  t.Field("size", &BoxCollider2D::Size);
}

Aabb BoxCollider2D::WorldBounds() const {
  const Transform& tr = Owner().GetTransform();
  Aabb b = Aabb::Around(tr.Position(), tr.Rotation(), tr.LossyScale(), Vec3(Offset), Vec3(Size));
  float z = tr.Position().z;
  b.min.z = b.max.z = z;
  return b;
}

bool BoxCollider2D::Raycast(const Ray& ray, float maxDistance, float& distance) const {
  Aabb b = WorldBounds();
  // A ray parallel to the plane never hits, even when it lies in it.
  if (ray.direction.z == 0.0f) return false;
  float t = (b.min.z - ray.origin.z) / ray.direction.z;
  if (t < 0.0f || t > maxDistance) return false;
  if (!b.ContainsXY(ray.At(t).XY())) return false;
  distance = t;
  return true;
}

}  // namespace eng
