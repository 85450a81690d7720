/*
 * Links colliders to the physics world and to the body on the same object, and supplies box-based
 * queries that shapes can override. Queries ask WorldBounds afresh, so they follow the current
 * transform. OnEnable here and in Body between them handle either order of enabling.
 */
#include "engine/physics/Collider.hpp"

#include <limits>

#include "engine/physics/Body.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Name("Collider").Base<Component>();
  t.Field("isTrigger", &Collider::IsTrigger);
}

void Collider::OnEnable() {
  Body* body = Owner().Get<Body>();
  body_ = body && body->Registered() ? body : nullptr;
  PhysicsWorld::Of(Owner().GetEngine()).Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
  body_ = nullptr;
}

// Slab test against the world bounds: exact for axis-aligned boxes.
bool Collider::Raycast(const Ray& ray, float maxDistance, float& distance) const {
  Aabb b = WorldBounds();
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z};
  const float hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces either misses outright or leaves the range unchanged,
    // and the division below is avoided.
    if (d[i] == 0.0f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
  }
  // Along x, a box from 2 to 4 seen from 0 gives tMin = 2; a start at 3 gives -1, a miss.
  if (tMin > tMax || tMin < 0.0f || tMin > maxDistance) return false;
  distance = tMin;
  return true;
}

bool Collider::OverlapsSphere(Vec3 center, float radius) const {
  Aabb b = WorldBounds();
  return (b.ClosestPoint(center) - center).SqrLength() < radius * radius;
}

bool Collider::Touches(const Collider& other) const {
  // A round type needs its own Touches: two round shapes using this one would hand the pair back
  // and forth without end.
  if (other.Round()) return other.Touches(*this);
  return Is2D() ? WorldBounds().OverlapsXY(other.WorldBounds()) : WorldBounds().Overlaps(other.WorldBounds());
}

}  // namespace eng
