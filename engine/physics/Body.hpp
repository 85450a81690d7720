#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/SceneObject.hpp"

namespace eng {

class PhysicsWorld;

// A rigid body. Kinematic bodies are moved by code; their colliders are the movers whose overlaps with
// trigger colliders make trigger contacts. Dynamic bodies (debris) integrate velocity and gravity each
// fixed step and collide with nothing.
class Body : public ComponentOf<Body> {
 public:
  Vec3 Velocity{};
  Vec3 AngularVelocity{};  // radians per second, world axes
  bool UseGravity = true;
  bool DetectCollisions = true;  // off: its colliders make no trigger contacts
  float Mass = 1;

  bool IsKinematic() const { return kinematic_; }
  // Turning dynamic remembers the local placement; turning kinematic again puts it back, so limbs flung
  // as debris return to their rig.
  void SetKinematic(bool kinematic);
  // Changes the velocity of a dynamic body by impulse / mass; kinematic bodies ignore it.
  void AddImpulse(Vec3 impulse);
  // One fixed step of a dynamic body under the given gravity.
  void Integrate(Vec3 gravity, float dt);
  bool Registered() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Body>& t);

 private:
  void AttachColliders(Body* body);

  friend class PhysicsWorld;
  bool kinematic_ = true;
  bool hasSavedLocal_ = false;
  Vec3 savedPosition_{};
  Quat savedRotation_{};
  Vec3 savedScale_{1, 1, 1};
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
