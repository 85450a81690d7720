#pragma once
#include "engine/physics/Collider.hpp"

namespace eng {

// A rectangle in the object's local x/y plane, lying at the object's world z. Used by GUI hit tests.
class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider> {
 public:
  Vec2 Offset{};
  Vec2 Size{1, 1};

  Aabb WorldBounds() const override;  // zero depth, at the object's z
  bool Is2D() const override { return true; }
  // Hits where the ray crosses the collider's plane inside the rectangle (a 2D collider has no inside).
  bool Raycast(const Ray& ray, float maxDistance, float& distance) const override;

  static void Describe(TypeBuilder<BoxCollider2D>& t);
};

}  // namespace eng
