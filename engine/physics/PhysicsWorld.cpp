/*
 * Keeps the enabled colliders and bodies in lists sorted by instance id and runs the physics work
 * of the fixed phase on them. Bodies are integrated first; the trigger pass then snapshots
 * triggers and movers, tests them pair by pair and passes touching pairs to the contact set, which
 * sends the messages. The queries walk the same collider list and, apart from the sphere overlap,
 * gather hits in one shared scratch list, so one query must finish before another starts.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>

#include "engine/loop/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/EngineLocal.hpp"

namespace eng {
namespace {
// Starting capacities, not limits: the vectors still grow past them.
constexpr size_t kReservedColliders = 4096;
constexpr size_t kReservedShapes = 1024;

// Binary search keeps the list in id order without a sort; an item already present is left alone,
// so it cannot be listed twice.
template <class T>
void InsertById(std::vector<T*>& list, T& item) {
  auto at = std::lower_bound(list.begin(), list.end(), &item,
                             [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
  if (at != list.end() && *at == &item) return;
  list.insert(at, &item);
}

// Does nothing if the item is absent; erasing shifts the rest down, so the id order the binary
// search relies on survives.
template <class T>
void EraseById(std::vector<T*>& list, T& item) {
  auto at = std::lower_bound(list.begin(), list.end(), &item,
                             [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
  if (at != list.end() && *at == &item) list.erase(at);
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), gravity_(engine.Config().gravity) {
  colliders_.reserve(kReservedColliders);
  bodies_.reserve(kReservedShapes);
  triggers_.reserve(kReservedShapes);
  movers_.reserve(kReservedShapes);
  candidates_.reserve(kReservedShapes);
  // The world lives as long as the engine's system table, so capturing this is safe.
  engine.AddSystem(Phase::Fixed, kBodySystemOrder,
                   [this] { IntegrateBodies(static_cast<float>(engine_.FixedDelta())); });
  engine.AddSystem(Phase::Fixed, kTriggerSystemOrder, [this] { UpdateTriggers(); });
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  return EngineLocal<PhysicsWorld>::Of(engine);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& collider) {
  InsertById(colliders_, collider);
  collider.world_ = this;
}

void PhysicsWorld::Remove(Collider& collider) {
  EraseById(colliders_, collider);
  collider.world_ = nullptr;
  // Drops the pairs remembered from the last step, so the next diff neither uses this collider's
  // pointer nor sends an exit for it.
  contacts_.Forget(collider);
}

void PhysicsWorld::Add(Body& body) {
  InsertById(bodies_, body);
  body.world_ = this;
}

void PhysicsWorld::Remove(Body& body) {
  EraseById(bodies_, body);
  body.world_ = nullptr;
}

// ---------------------------------------------------------------- fixed step

void PhysicsWorld::IntegrateBodies(float dt) {
  // An index stays usable if the list grows during the loop, where an iterator could be left
  // dangling.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->Integrate(gravity_, dt);
}

// Taken once per collider and step, so the pair loop compares plain values instead of making
// virtual calls for each pair.
PhysicsWorld::Shape PhysicsWorld::ShapeOf(Collider& c) {
  return {&c, c.WorldBounds(), c.Layer(), c.Is2D(), c.Round()};
}

void PhysicsWorld::UpdateTriggers() {
  triggers_.clear();
  movers_.clear();
  for (Collider* c : colliders_) {
    if (c->IsTrigger) triggers_.push_back(ShapeOf(*c));
    Body* body = c->AttachedBody();
    // One collider can be in both lists. Two triggers without such a body are never paired with
    // each other.
    if (body && body->IsKinematic() && body->DetectCollisions) movers_.push_back(ShapeOf(*c));
  }
  contacts_.BeginStep();
  for (const Shape& m : movers_) {
    for (const Shape& t : triggers_) {
      // The cheap box test first: almost every pair is far apart.
      if (!t.bounds.OverlapsXY(m.bounds) || t.flat != m.flat || (!t.flat && !t.bounds.Overlaps(m.bounds)))
        continue;
      // A trigger that is also a mover meets itself here.
      if (t.collider == m.collider || !layers_.Interacts(t.layer, m.layer)) continue;
      // For boxes the bounds test is the answer; a sphere does not fill the corners of its bounds,
      // so it needs the exact test.
      if ((t.round || m.round) && !t.collider->Touches(*m.collider)) continue;
      contacts_.AddTouching(*t.collider, *m.collider);
    }
  }
  // Handlers run in here, after the loop over the colliders is done, so they may enable or disable
  // colliders.
  contacts_.EndStep(engine_);
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Passes(const Collider& c, uint32_t layerMask, QueryTriggers triggers) const {
  if (c.IsTrigger && triggers == QueryTriggers::Skip) return false;
  return (layerMask & Engine::LayerMask(c.Layer())) != 0;
}

// Sorts everything before cutting to max, so the lowest keys win. The order field settles ties, as
// std::sort is not stable: keys 5, 2, 2 with max 2 give the second and third candidates.
int PhysicsWorld::SortAndCopy(RayHit* out, int max) {
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.key != b.key ? a.key < b.key : a.order < b.order;
  });
  int n = std::min(max, static_cast<int>(candidates_.size()));
  for (int i = 0; i < n; ++i) out[i] = candidates_[i].hit;
  return n;
}

int PhysicsWorld::Ray3(const Ray& ray, float length, uint32_t layerMask, QueryTriggers triggers, RayHit* out,
                       int max) {
  Ray r{ray.origin, ray.direction.Normalized()};
  if (max <= 0 || r.direction == Vec3{}) return 0;
  candidates_.clear();
  for (Collider* c : colliders_) {
    float d;
    if (!Passes(*c, layerMask, triggers) || c->Is2D() || !c->Raycast(r, length, d)) continue;
    candidates_.push_back({{c, d, r.At(d)}, d, static_cast<int>(candidates_.size())});
  }
  return SortAndCopy(out, max);
}

int PhysicsWorld::Ray2Pick(const Ray& ray, uint32_t layerMask, QueryTriggers triggers, RayHit* out, int max) {
  Ray r{ray.origin, ray.direction.Normalized()};
  max = std::min(max, kRay2PickMaxHits);
  if (max <= 0 || r.direction == Vec3{}) return 0;
  candidates_.clear();
  for (Collider* c : colliders_) {
    float d;
    if (!Passes(*c, layerMask, triggers) || !c->Is2D() || !c->Raycast(r, kRay2PickLength, d)) continue;
    Vec3 p = r.At(d);
    // The key is the hit point's z, not the distance, so the ray's direction does not affect the
    // order.
    candidates_.push_back({{c, d, p}, p.z, static_cast<int>(candidates_.size())});
  }
  return SortAndCopy(out, max);
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask, Collider** out, int max,
                                QueryTriggers triggers) {
  int n = 0;
  for (Collider* c : colliders_) {
    // Stops at the first max matches by id, so a full buffer says nothing about which colliders
    // are closest.
    if (n >= max) break;
    // The layer mask (no virtual call) turns most colliders away before the shape is asked.
    if (!Passes(*c, layerMask, triggers) || c->Is2D() || !c->OverlapsSphere(center, radius)) continue;
    out[n++] = c;
  }
  return n;
}

int PhysicsWorld::PickPoint2D(Vec2 point, uint32_t layerMask, QueryTriggers triggers, Collider** out,
                              int max) {
  if (max <= 0) return 0;
  candidates_.clear();
  for (Collider* c : colliders_) {
    if (!c->Is2D() || !Passes(*c, layerMask, triggers)) continue;
    Aabb b = c->WorldBounds();
    if (!b.ContainsXY(point)) continue;
    candidates_.push_back({{c, 0, Vec3(point, b.min.z)}, b.min.z, static_cast<int>(candidates_.size())});
  }
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.key != b.key ? a.key < b.key : a.order < b.order;
  });
  int n = std::min(max, static_cast<int>(candidates_.size()));
  for (int i = 0; i < n; ++i) out[i] = candidates_[i].hit.collider;
  return n;
}

}  // namespace eng
