/*
 * Runs small scenes of randomly walking objects and checks that equal seeds and equal frame times
 * give equal state hashes, and that warmed-up fixed steps allocate nothing. Movers draw from one
 * generator shared through the engine, so a change in their update order would change their paths.
 */
#include <gtest/gtest.h>

#include "engine/assets/Cloner.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "engine/loop/Engine.hpp"

namespace {
using namespace eng;

// Moves itself with the shared generator and keeps a short routine going, like a mover with effects.
class Wanderer : public ComponentOf<Wanderer> {
 public:
  void OnFixedStep() override {
    Random& r = Owner().GetEngine().SharedRandom();
    Transform& t = Owner().GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Vec3(r.Range(-0.1f, 0.1f), r.Range(-0.1f, 0.1f), 0));
    // One pulse runs at a time, and a finished one is replaced in a later step. This keeps routine
    // frames being created and released throughout the allocation test.
    if (!pulse.Running()) pulse = StartRoutine(Pulse());
  }
  Routine Pulse() {
    co_await FixedStep{};
    co_await FixedStep{};
    Owner().GetTransform().SetLocalScale({1.01f, 1, 1});
  }
  RoutineHandle pulse;
  static void Describe(TypeBuilder<Wanderer>& t) { t.Name("Wanderer").Base<Component>(); }
};

uint64_t RunScript(std::vector<uint64_t>& perFrame) {
  EngineConfig cfg;
  cfg.seed = 7;
  Engine e(cfg);
  for (int i = 0; i < 50; ++i) e.CreateObject("w" + std::to_string(i)).Add<Wanderer>();
  for (int f = 0; f < 120; ++f) {
    // Every seventh frame, from frame 0, lasts 1/30 and holds two 1/60 steps, so uneven frames are
    // covered too: 18 long and 102 short ones make 138 steps.
    e.RunFrame(f % 7 == 0 ? 1.0 / 30 : 1.0 / 60);
    perFrame.push_back(e.StateHash());
  }
  return e.StateHash();
}

TEST(Determinism, SameScriptGivesTheSameStateHashEveryFrame) {
  std::vector<uint64_t> a, b;
  RunScript(a);
  RunScript(b);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i;
  // Without this, a hash that stayed constant would pass the comparison above.
  EXPECT_NE(a.front(), a.back());
}

TEST(Determinism, SteadyFixedStepsAllocateNothingAfterWarmUp) {
  ASSERT_TRUE(AllocationGuard::Installed());
  Engine e;
  SceneObject& tpl = e.CreateObject("tpl");
  tpl.Add<Wanderer>();
  for (int i = 0; i < 200; ++i) Instantiate(tpl);
  e.RunFrames(30);  // warm-up: routine frames pooled, lists grown
  e.SetAllocationCheck(true);
  e.RunFrames(300);
  // Proves that steps really ran, so the zero below means something.
  EXPECT_GT(e.FixedStepCount(), 300u);
  EXPECT_EQ(e.FixedStepAllocations(), 0u);
}

class Spawner : public ComponentOf<Spawner> {
 public:
  SceneObject* tpl = nullptr;
  void OnFixedStep() override { Instantiate(*tpl, &Owner()); }
  static void Describe(TypeBuilder<Spawner>& t) { t.Name("Spawner").Base<Component>(); }
};

TEST(Determinism, StepsThatCreateObjectsAreNotCounted) {
  Engine e;
  SceneObject& tpl = e.CreateObject("tpl");
  // Copies of an inactive template stay inactive.
  tpl.SetActive(false);
  e.CreateObject("s").Add<Spawner>().tpl = &tpl;
  e.RunFrames(5);
  e.SetAllocationCheck(true);
  e.RunFrames(20);
  EXPECT_EQ(e.FixedStepAllocations(), 0u);
}

}  // namespace
