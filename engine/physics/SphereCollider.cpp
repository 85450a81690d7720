/*
 * Answers bounds, ray and overlap questions for a sphere whose world centre and radius are worked
 * out from the owner's transform on every call, so nothing has to be refreshed when it moves.
 */
#include "engine/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Name("SphereCollider").Base<Collider>();
  t.Field("center", &SphereCollider::Center);
  t.Field("radius", &SphereCollider::Radius);
}

Vec3 SphereCollider::WorldCenter() const {
  return Owner().GetTransform().TransformPoint(Center);
}

float SphereCollider::WorldRadius() const {
  Vec3 s = Owner().GetTransform().LossyScale();
  // The absolute values keep a mirrored scale from giving a negative radius: 0.5 under scale (1,
  // -3, 2) becomes 1.5.
  return Radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Aabb SphereCollider::WorldBounds() const {
  float r = WorldRadius();
  return Aabb::FromCenterSize(WorldCenter(), Vec3::One() * (2 * r));
}

// Solves t*t + 2*b*t + c = 0 for the nearer root, which holds only for a unit direction. From 5
// units in front of a sphere of radius 1: c = 24, b = -5, disc = 1, t = 4. On a miss distance is
// left unwritten.
bool SphereCollider::Raycast(const Ray& ray, float maxDistance, float& distance) const {
  Vec3 oc = ray.origin - WorldCenter();
  float r = WorldRadius();
  float c = oc.SqrLength() - r * r;
  if (c < 0.0f) return false;  // starts inside
  float b = Vec3::Dot(oc, ray.direction);
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0.0f || t > maxDistance) return false;
  distance = t;
  return true;
}

bool SphereCollider::OverlapsSphere(Vec3 center, float radius) const {
  float r = WorldRadius() + radius;
  // Strict, so spheres that just touch do not overlap.
  return (WorldCenter() - center).SqrLength() < r * r;
}

bool SphereCollider::Touches(const Collider& other) const {
  // Sphere against sphere, or against the other shape's bounds.
  return other.OverlapsSphere(WorldCenter(), WorldRadius());
}

}  // namespace eng
