#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/physics/Aabb.hpp"
#include "engine/physics/LayerMatrix.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/physics/TriggerContacts.hpp"

namespace eng {

class Body;
class Collider;
class Engine;

// The physics of one engine: the enabled colliders and bodies, body integration and the trigger
// contacts at the end of every fixed step (after the fixed hooks), and the queries. Contacts come from
// the current bounds only: a position written between steps counts where it lands, never on the way.
// Queries hand their hits back in caller buffers and allocate nothing once warmed up.
class PhysicsWorld {
 public:
  static constexpr int kBodySystemOrder = 1000;     // fixed phase: bodies move first ...
  static constexpr int kTriggerSystemOrder = 1100;  // ... then the trigger contacts
  static constexpr float kRay2PickLength = 100;
  static constexpr int kRay2PickMaxHits = 20;

  explicit PhysicsWorld(Engine& engine);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's world, made on first use.
  static PhysicsWorld& Of(Engine& engine);

  LayerMatrix& Layers() { return layers_; }
  Vec3 Gravity() const { return gravity_; }  // starts as the engine config's gravity
  void SetGravity(Vec3 gravity) { gravity_ = gravity; }

  // --- fixed-step work (run by the engine; public for benchmarks and tools) ---
  void IntegrateBodies(float dt);
  void UpdateTriggers();

  // --- queries; each returns the number of hits written to out (at most max) ---
  // 3D colliders along the ray, nearest first.
  int Ray3(const Ray& ray, float length, uint32_t layerMask, QueryTriggers triggers, RayHit* out, int max);
  // GUI picks: 2D colliders crossed by a camera ray within kRay2PickLength, ordered by world z (lowest
  // first); equal z keeps the earlier collider. At most kRay2PickMaxHits.
  int Ray2Pick(const Ray& ray, uint32_t layerMask, QueryTriggers triggers, RayHit* out,
               int max = kRay2PickMaxHits);
  // 3D colliders overlapping the sphere, in creation order.
  int OverlapSphere(Vec3 center, float radius, uint32_t layerMask, Collider** out, int max,
                    QueryTriggers triggers);
  // 2D colliders whose rectangle holds the point, ordered by world z like Ray2Pick.
  int PickPoint2D(Vec2 point, uint32_t layerMask, QueryTriggers triggers, Collider** out, int max);

  // --- state ---
  const std::vector<Collider*>& Colliders() const { return colliders_; }  // creation order
  size_t ContactCount() const { return contacts_.Count(); }
  bool InContact(const Collider& a, const Collider& b) const { return contacts_.Contains(a, b); }

  // Registration by the components themselves (enable / disable).
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Body& body);
  void Remove(Body& body);

 private:
  struct Shape {
    Collider* collider;
    Aabb bounds;
    int layer;
    bool flat;
    bool round;
  };
  struct Candidate {
    RayHit hit;
    float key;
    int order;
  };
  bool Passes(const Collider& c, uint32_t layerMask, QueryTriggers triggers) const;
  static Shape ShapeOf(Collider& c);
  int SortAndCopy(RayHit* out, int max);

  Engine& engine_;
  LayerMatrix layers_;
  Vec3 gravity_;
  std::vector<Collider*> colliders_;  // ordered by instance id
  std::vector<Body*> bodies_;         // ordered by instance id
  std::vector<Shape> triggers_, movers_;
  std::vector<Candidate> candidates_;
  TriggerContacts contacts_;
};

}  // namespace eng
