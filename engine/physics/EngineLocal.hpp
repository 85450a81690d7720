#pragma once
#include <climits>
#include <memory>
#include <typeindex>

#include "engine/loop/Engine.hpp"

namespace eng {

namespace detail {
void* FindEngineLocal(const Engine& engine, std::type_index type);
void AddEngineLocal(const Engine& engine, std::type_index type, void* object);
void RemoveEngineLocal(const Engine& engine, std::type_index type);
}  // namespace detail

// One lazily created T per Engine (the physics world, the camera list). The instance lives as long as
// the engine's system table, so it outlives every scene object and dies with the engine; a new engine
// always starts with a fresh one. T is constructed from Engine&. Creation adds an engine system, so make
// instances at start-up (RegisterPhysicsTypes does) rather than first inside a running system.
template <class T>
class EngineLocal {
 public:
  static T& Of(Engine& engine) {
    if (void* found = detail::FindEngineLocal(engine, typeid(T))) return *static_cast<T*>(found);
    auto holder = std::make_shared<Holder>(engine);
    T& object = holder->object;
    detail::AddEngineLocal(engine, typeid(T), &object);
    // The engine owns the holder through this no-op system; dropping it unregisters the instance.
    engine.AddSystem(Phase::Output, INT_MAX, [holder] {});
    return object;
  }
  static T* Find(const Engine& engine) { return static_cast<T*>(detail::FindEngineLocal(engine, typeid(T))); }

 private:
  struct Holder {
    explicit Holder(Engine& e) : engine(&e), object(e) {}
    ~Holder() { detail::RemoveEngineLocal(*engine, typeid(T)); }
    Engine* engine;
    T object;
  };
};

}  // namespace eng
