/*
 * Steps dynamic bodies and ties a body to the colliders on its own object. Enabling registers with
 * the physics world, then links the colliders already registered; a collider enabled later looks
 * up the body in its own OnEnable. Integrate and AddImpulse do nothing while the body is
 * kinematic.
 */
#include "engine/physics/Body.hpp"

#include <cmath>
#include <numbers>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

void Body::Describe(TypeBuilder<Body>& t) {
  t.Name("Body").Base<Component>();
  t.Field("isKinematic", &Body::kinematic_);
  t.Field("useGravity", &Body::UseGravity);
  t.Field("detectCollisions", &Body::DetectCollisions);
  t.Field("mass", &Body::Mass);
  t.Field("velocity", &Body::Velocity);
  t.Field("angularVelocity", &Body::AngularVelocity);
}

void Body::SetKinematic(bool kinematic) {
  // Without this, a repeated switch to dynamic would overwrite the saved placement with one that
  // Integrate has already moved.
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  Transform& tr = Owner().GetTransform();
  if (!kinematic) {
    savedPosition_ = tr.LocalPosition();
    savedRotation_ = tr.LocalRotation();
    savedScale_ = tr.LocalScale();
    hasSavedLocal_ = true;
  } else if (hasSavedLocal_) {
    tr.SetLocal(savedPosition_, savedRotation_, savedScale_);
    hasSavedLocal_ = false;
  }
}

void Body::AddImpulse(Vec3 impulse) {
  if (kinematic_) return;
  Velocity += impulse / (Mass > 0 ? Mass : 1.0f);
}

void Body::Integrate(Vec3 gravity, float dt) {
  if (kinematic_) return;
  // Velocity changes before position, so this step already moves at the new speed.
  if (UseGravity) Velocity += gravity * dt;
  Transform& tr = Owner().GetTransform();
  tr.SetPosition(tr.Position() + Velocity * dt);
  float speed = AngularVelocity.Length();
  if (speed > 0) {
    // At pi radians per second and dt = 0.02 this is 3.6 degrees.
    float degrees = speed * dt * 180.0f / std::numbers::pi_v<float>;
    // Multiplying on the left turns about world axes; normalising keeps rounding errors from
    // building up.
    tr.SetRotation((Quat::AngleAxis(degrees, AngularVelocity) * tr.Rotation()).Normalized());
  }
}

void Body::AttachColliders(Body* body) {
  for (const auto& c : Owner().Components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && !col->Dead() && col->Registered())
      col->body_ = body;
}

void Body::OnEnable() {
  PhysicsWorld::Of(Owner().GetEngine()).Add(*this);
  AttachColliders(this);
}

void Body::OnDisable() {
  AttachColliders(nullptr);
  if (world_) world_->Remove(*this);
}

}  // namespace eng
