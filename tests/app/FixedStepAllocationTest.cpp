#include <gtest/gtest.h>

#include "app/AutoplaySession.hpp"
#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// The real game played by the greedy bot through one run: once the first levels have filled the pools,
// a fixed step that created nothing (no section placed, no copy made) leaves the heap alone, whatever
// moved in it: movers crossing into the next section, pigeons listening as their sections come into
// play, sound sources playing for the first time.
TEST(FixedStepAllocation, AGreedyGameAllocatesNothingInItsSteadyFixedSteps) {
  ASSERT_TRUE(eng::AllocationGuard::Installed());
  MainGame g(4);
  eng::HeadlessHost host(g.engine);
  AutoplaySession session(g.engine, AutoplayBot::Kind::Greedy, 4, 1);
  auto frame = [&] {
    session.BeforeFrame(host.Script(), g.engine.RealTime());
    g.engine.RunFrame(1.0 / 60.0);
    session.AfterFrame();
  };
  for (int i = 0; i < 4000; ++i) frame();
  g.engine.SetAllocationCheck(true);
  int failures = 0;
  for (int i = 0; i < 20000 && !session.Done() && failures < 5; ++i) {
    const uint64_t before = g.engine.FixedStepAllocations();
    frame();
    if (g.engine.FixedStepAllocations() != before) {
      ++failures;
      ADD_FAILURE() << "frame " << 4000 + i << ": " << g.engine.FixedStepAllocations() - before
                    << " allocations in fixed steps that created nothing";
    }
  }
  EXPECT_FALSE(session.Runs().empty()) << "the bot never started a run";
}

}  // namespace
}  // namespace quarn::test
