#include "engine/physics/PhysicsTypes.hpp"

#include "engine/fx/ParticleEmitter.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

void RegisterPhysicsTypes(Engine& engine) {
  engine.RegisterType(TypeOf<Collider>());
  engine.RegisterType(TypeOf<BoxCollider>());
  engine.RegisterType(TypeOf<BoxCollider2D>());
  engine.RegisterType(TypeOf<SphereCollider>());
  engine.RegisterType(TypeOf<Body>());
  engine.RegisterType(TypeOf<Camera>());
  engine.RegisterType(TypeOf<Renderer>());
  engine.RegisterType(TypeOf<ParticleEmitter>());
  // Made now rather than on first use, which might fall inside the engine's own system loop.
  PhysicsWorld::Of(engine);
  Camera::AllCameras(engine);
}

}  // namespace eng
