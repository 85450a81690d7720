/*
 * Times the trigger step alone, calling the physics world directly instead of running engine
 * frames.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace {

// One fixed step of the tower's worst steady case: a screenful of coins and tile triggers with the
// heroine and creatures falling through them.
void BM_TriggerStepWith500TriggersAnd20Movers(benchmark::State& state) {
  eng::Engine engine;
  eng::PhysicsWorld& world = eng::PhysicsWorld::Of(engine);
  for (int i = 0; i < 500; ++i) {
    eng::SceneObject& o = engine.CreateObject(eng::NameId("Trigger"));
    // Ten columns by fifty rows: trigger 499 sits at (9, -49).
    o.GetTransform().SetPosition({static_cast<float>(i % 10), -static_cast<float>(i / 10), 0});
    o.Add<eng::BoxCollider>().IsTrigger = true;
  }
  std::vector<eng::Transform*> movers;
  for (int i = 0; i < 20; ++i) {
    eng::SceneObject& o = engine.CreateObject(eng::NameId("Mover"));
    o.GetTransform().SetPosition({static_cast<float>(i % 10), -static_cast<float>(i), 0});
    o.Add<eng::Body>();
    o.Add<eng::BoxCollider>().Size = {0.8f, 0.9f, 1};
    movers.push_back(&o.GetTransform());
  }
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    for (eng::Transform* t : movers) {
      eng::Vec3 p = t->Position();
      // Each mover falls 40 units a second, about 0.67 a step, and returns to the top once below
      // -50, so the overlaps keep changing as it passes the rows of triggers.
      p.y = p.y < -50 ? 0 : p.y - 40 * dt;
      t->SetPosition(p);
    }
    // Positions are set by hand, so the bodies are integrated and the triggers updated after all
    // movers have moved.
    world.IntegrateBodies(dt);
    world.UpdateTriggers();
  }
  benchmark::DoNotOptimize(world.ContactCount());
}
BENCHMARK(BM_TriggerStepWith500TriggersAnd20Movers);

}  // namespace
