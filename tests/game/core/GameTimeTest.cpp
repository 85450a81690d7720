/*
 * Checks how slow motion requested per priority slot combines with pausing into the engine's time
 * scale and fixed step. The fixture builds an engine and registers the core types on it; after
 * that the static GameTime calls act on that engine without being handed it. Tests issue requests,
 * then read results from GameTime and the engine, so both views must agree. One engine serves
 * every row of a table, so speed state carries over between rows unless it is cleared or
 * overwritten.
 */
#include "game/core/GameTime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/CoreTypes.hpp"

namespace {
using quarn::GameTime;
using quarn::SlowMoPriority;

constexpr double Step = 1.0 / 60.0;

struct SlotCase {
  const char* name;
  std::function<void()> requests;
  // Expected overall time scale. It differs from slowMoInForce just in the rows that end paused,
  // where it is 0.
  float scale;
  float slowMoInForce;  // the factor the fixed step is shrunk by
};

class GameTimeTest : public testing::Test {
 protected:
  GameTimeTest() { quarn::RegisterCoreTypes(engine); }
  eng::Engine engine;
};

TEST_F(GameTimeTest, HighestSlotNotAtNormalSpeedWinsAndPauseKeepsTheStep) {
  const std::vector<SlotCase> cases = {
      {"highest beats game",
       [] {
         GameTime::Slow(0.5f, SlowMoPriority::Highest);
         GameTime::Slow(0.2f, SlowMoPriority::Game);
       },
       0.5f, 0.5f},
      {"normal highest hands over to game",
       [] {
         GameTime::Slow(0.5f, SlowMoPriority::Highest);
         GameTime::Slow(0.2f, SlowMoPriority::Game);
         GameTime::NormalSpeed(SlowMoPriority::Highest);
       },
       0.2f, 0.2f},
      {"a slot at exactly 1 never wins",
       [] {
         GameTime::Slow(1.0f, SlowMoPriority::Highest);
         GameTime::Slow(0.4f, SlowMoPriority::Game);
       },
       0.4f, 0.4f},
      {"a slot above 1 wins",
       [] {
         GameTime::Slow(2.0f, SlowMoPriority::Highest);
         GameTime::Slow(0.4f, SlowMoPriority::Game);
       },
       2.0f, 2.0f},
      {"pause freezes time, step stays slowed",
       [] {
         GameTime::Slow(0.3f, SlowMoPriority::Game);
         GameTime::Pause();
       },
       0.0f, 0.3f},
      {"resume restores the slow motion",
       [] {
         GameTime::Slow(0.3f, SlowMoPriority::Game);
         GameTime::Pause();
         GameTime::Resume();
       },
       0.3f, 0.3f},
      {"slowing while paused waits for the resume",
       [] {
         GameTime::Pause();
         GameTime::Slow(0.3f, SlowMoPriority::Game);
       },
       0.0f, 1.0f},
      {"all slots back to normal",
       [] {
         GameTime::Slow(0.5f, SlowMoPriority::Highest);
         GameTime::Slow(0.2f, SlowMoPriority::Game);
         GameTime::NormalSpeedAll();
       },
       1.0f, 1.0f},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share one engine, so a pause or slot left by the previous row would leak into this one.
    GameTime::Resume();
    GameTime::NormalSpeedAll();
    c.requests();
    EXPECT_FLOAT_EQ(eng::Time::Scale(), c.scale);
    // A factor of 0.3 gives a step of 0.3 / 60 = 0.005 s of game time, and a pause does not turn
    // it into 0.
    EXPECT_DOUBLE_EQ(engine.FixedDelta(), double(c.slowMoInForce) * Step);
    EXPECT_FLOAT_EQ(GameTime::FixedDelta(), float(double(c.slowMoInForce) * Step));
    // A pause counts as slow because its scale of 0 is below 1, while a factor of 2 does not.
    EXPECT_EQ(GameTime::IsSlow(), c.scale < 1.0f);
  }
}

TEST_F(GameTimeTest, PauseAndResumeRaiseOnlyOnChange) {
  int paused = 0, resumed = 0;
  GameTime::OnPause().Subscribe([&] { ++paused; });
  GameTime::OnResume().Subscribe([&] { ++resumed; });
  // Time is already running, so this call must raise nothing. The repeated Pause and Resume below
  // are no changes either, which leaves one event of each kind.
  GameTime::Resume();
  GameTime::Pause();
  GameTime::Pause();
  EXPECT_TRUE(GameTime::Paused());
  GameTime::Resume();
  GameTime::Resume();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(GameTime::Paused());
}

// Under slow motion the physics steps stay 1/60 s of real time apart, for minutes of play.
TEST_F(GameTimeTest, FixedStepsPerRealSecondStayConstantUnderSlowMotion) {
  struct Case {
    float scale;
    double realDt;
    int stepsPerFrame;
  };
  // With 2/60 s of real time at scale 0.3, game time advances 0.01 s; the step has shrunk to 0.005
  // s, so two steps fit.
  for (const Case c : {Case{1.0f, Step, 1}, Case{0.3f, Step, 1}, Case{0.1f, Step, 1}, Case{0.05f, Step, 1},
                       Case{0.3f, 2 * Step, 2}, Case{0.7f, 2 * Step, 2}}) {
    SCOPED_TRACE(c.scale);
    GameTime::Slow(c.scale, SlowMoPriority::Game);
    for (int frame = 0; frame < 3600; ++frame) {
      const uint64_t before = engine.FixedStepCount();
      engine.RunFrame(c.realDt);
      // Checked on each frame, so a skipped step cannot be hidden by a doubled one later, as it
      // would be in a total.
      ASSERT_EQ(engine.FixedStepCount() - before, uint64_t(c.stepsPerFrame)) << "frame " << frame;
    }
  }
  GameTime::Pause();
  const uint64_t before = engine.FixedStepCount();
  engine.RunFrames(60);
  EXPECT_EQ(engine.FixedStepCount(), before);
}

TEST(GameTimeEngines, EachEngineStartsAtNormalSpeed) {
  {
    // This engine is destroyed while slowed and paused, so speed state that outlived it would show
    // up in the second one.
    eng::Engine first;
    quarn::RegisterCoreTypes(first);
    GameTime::Slow(0.25f, SlowMoPriority::Game);
    GameTime::Pause();
  }
  eng::Engine second;
  quarn::RegisterCoreTypes(second);
  EXPECT_FALSE(GameTime::Paused());
  EXPECT_FLOAT_EQ(GameTime::GetTimeScale(SlowMoPriority::Game), 1.0f);
  EXPECT_DOUBLE_EQ(second.TimeScale(), 1.0);
}

}  // namespace
