#pragma once
#include "engine/physics/Collider.hpp"

namespace eng {

// A sphere around a local centre; the radius grows with the largest component of the world scale.
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  Vec3 Center{};
  float Radius = 0.5f;

  Vec3 WorldCenter() const;
  float WorldRadius() const;
  Aabb WorldBounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, float& distance) const override;
  bool OverlapsSphere(Vec3 center, float radius) const override;
  bool Touches(const Collider& other) const override;
  bool Round() const override { return true; }

  static void Describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace eng
