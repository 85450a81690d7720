#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Aabb.hpp"
#include "engine/physics/Ray.hpp"

namespace eng {

class Body;
class PhysicsWorld;

// Base of every collider. An enabled collider on an active object is known to its engine's physics
// world (queries and trigger contacts); disabling it or deactivating its object removes it at once.
class Collider : public ComponentOf<Collider> {
 public:
  bool IsTrigger = false;

  // Current world bounds, world scale applied.
  virtual Aabb WorldBounds() const = 0;
  // 2D colliders meet only 2D colliders and the 2D picks; 3D ones only 3D colliders, rays and overlaps.
  virtual bool Is2D() const { return false; }
  // Round shapes take over the narrow test of a mixed pair.
  virtual bool Round() const { return false; }
  // Distance along ray.direction (normalised) where the ray enters the shape, if within maxDistance.
  // A ray that starts inside the shape does not hit it.
  virtual bool Raycast(const Ray& ray, float maxDistance, float& distance) const;
  virtual bool OverlapsSphere(Vec3 center, float radius) const;
  // Narrow test between two colliders whose bounds overlap.
  virtual bool Touches(const Collider& other) const;

  int Layer() const { return Owner().Layer(); }
  // The enabled body on this collider's own object, if any.
  Body* AttachedBody() const { return body_; }
  bool Registered() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Collider>& t);

 private:
  friend class PhysicsWorld;
  friend class Body;
  PhysicsWorld* world_ = nullptr;
  Body* body_ = nullptr;
};

}  // namespace eng
