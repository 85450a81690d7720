/*
 * Drives whole frames by hand and checks what runs in them, in what order and how often.
 * Components and systems log their calls or clock readings, and the tests compare these with the
 * expected result. Within a frame the fixed steps come first, then frame hooks, animation systems
 * and late hooks, and at the end the waiting routines followed by callbacks. Scaled time decides
 * how many fixed steps a frame holds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "tests/helpers/Trace.hpp"

namespace {
using namespace eng;
using testing_support::Trace;

// Three types standing in for the world, a mover and the heroine, with the game's kind of ordering.
template <int N>
class Tagged : public ComponentOf<Tagged<N>> {
 public:
  Trace* trace = nullptr;
  void OnFixedStep() override { trace->Add(Name() + ".Fixed"); }
  void OnFrame() override { trace->Add(Name() + ".Frame"); }
  void OnLateFrame() override { trace->Add(Name() + ".Late"); }
  static std::string Name() { return N == 0 ? "World" : N == 1 ? "Mover" : "Digger"; }
  static void Describe(TypeBuilder<Tagged<N>>& t) { t.Name(Name()).template Base<Component>(); }
};

TEST(FrameLoop, PhaseOrderOfOneFrameFollowsPerPhaseOrderValues) {
  Engine e;
  // The first number orders the frame hooks and the second the fixed step; lower values run
  // earlier. The mover gets no entry and lands between -100 and 100 in the fixed step.
  e.SetExecutionOrder(TypeOf<Tagged<0>>(), {0, -100});   // world: first in the fixed step
  e.SetExecutionOrder(TypeOf<Tagged<2>>(), {-50, 100});  // heroine: early frame, last fixed
  Trace trace;
  SceneObject& o = e.CreateObject("o");
  // Created in the opposite order, so creation order alone would give the wrong answer.
  o.Add<Tagged<2>>().trace = &trace;
  o.Add<Tagged<1>>().trace = &trace;
  o.Add<Tagged<0>>().trace = &trace;
  // A system runs after the component hooks of its phase, whatever the numbers: this one has order
  // 0 but follows the digger, whose fixed order is 100.
  e.AddSystem(Phase::Fixed, 0, [&] { trace.Add("Triggers"); });
  e.AddSystem(Phase::Animation, 0, [&] { trace.Add("Animators"); });
  e.AddEndOfFrameCallback([&] { trace.Add("ClearFlags"); });
  e.RunFrame();
  // In the frame phase Mover and World have equal order, so creation order decides and Mover,
  // added earlier, goes first.
  EXPECT_EQ(trace.Joined(),
            "World.Fixed Mover.Fixed Digger.Fixed Triggers "
            "Digger.Frame Mover.Frame World.Frame Animators "
            "Digger.Late Mover.Late World.Late ClearFlags");
}

// One row of the step table. The expected count covers 20000 frames: at scale 0.3 and 1/60 per
// frame, 20000 * 0.3 gives 6000 steps of 1/60. When the step follows the scale, the scale cancels
// out and 20000 steps remain.
struct StepCase {
  double scale;
  double realDt;
  bool fixedFollowsScale;
  long expectedSteps;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "scale " << c.scale << ", real dt " << c.realDt << (c.fixedFollowsScale ? ", step follows scale" : "");
}

class FixedStepCounts : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepCounts, ExactOverTwentyThousandFrames) {
  const StepCase c = GetParam();
  Engine e;
  e.SetTimeScale(c.scale);
  // Shrinking the step together with the time scale keeps the number of steps per real second at
  // 60, so slow motion stays as finely simulated as full speed.
  if (c.fixedFollowsScale) e.SetFixedDelta(1.0 / 60.0 * c.scale);
  long perFrameMin = 1 << 30, perFrameMax = 0;
  uint64_t before = e.FixedStepCount();
  for (int i = 0; i < 20000; ++i) {
    uint64_t s0 = e.FixedStepCount();
    e.RunFrame(c.realDt);
    long n = static_cast<long>(e.FixedStepCount() - s0);
    perFrameMin = std::min(perFrameMin, n);
    perFrameMax = std::max(perFrameMax, n);
  }
  // The total must be exact: a rounding error that built up over the frames would show here as a
  // step too many or too few.
  EXPECT_EQ(static_cast<long>(e.FixedStepCount() - before), c.expectedSteps);
  // At scale 0.3 with a 1/60 step, a frame pays for 0.3 or 0.6 of a step, so its count has to vary
  // between 0 and 1. Those rows are left out.
  if (c.scale == 1.0 || c.fixedFollowsScale) {
    // Whole multiples never flicker between step counts.
    EXPECT_EQ(perFrameMin, perFrameMax);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedStepCounts,
    ::testing::Values(StepCase{1.0, 1.0 / 60, false, 20000}, StepCase{1.0, 1.0 / 30, false, 40000},
                      StepCase{0.3, 1.0 / 60, false, 6000}, StepCase{0.3, 1.0 / 30, false, 12000},
                      StepCase{0.0, 1.0 / 60, false, 0}, StepCase{0.0, 1.0 / 30, false, 0},
                      StepCase{0.3, 1.0 / 60, true, 20000}, StepCase{0.3, 1.0 / 30, true, 40000},
                      StepCase{1.0, 1.0 / 60, true, 20000}, StepCase{1.0, 1.0 / 30, true, 40000}));

TEST(FrameLoop, FixedDeltaOfZeroRunsNoSteps) {
  Engine e;
  // A step of zero length would never use up the accumulated time, so the loop must treat it as no
  // steps at all.
  e.SetFixedDelta(0);
  e.RunFrames(10);
  EXPECT_EQ(e.FixedStepCount(), 0u);
}

TEST(FrameLoop, StallIsCappedForScaledTimeButNotForRealTime) {
  Engine e;
  // A two-second stall counts as 1/3 second of scaled time, which is 20 steps of 1/60. Real time
  // still advances by the full two seconds.
  e.RunFrame(2.0);
  EXPECT_NEAR(e.ScaledTime(), 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(e.FixedTime(), 20.0 / 60.0, 1e-9);
  EXPECT_EQ(e.FixedStepCount(), 20u);
  EXPECT_DOUBLE_EQ(e.RealTime(), 2.0);
}

class ClockProbe : public ComponentOf<ClockProbe> {
 public:
  // The value -1 marks a reading that was not taken, since no clock here can return it.
  double fixedNow = -1, fixedDelta = -1, frameNow = -1, frameDelta = -1;
  void OnFixedStep() override {
    fixedNow = Time::Now();
    fixedDelta = Time::Delta();
  }
  void OnFrame() override {
    frameNow = Time::Now();
    frameDelta = Time::Delta();
  }
  static void Describe(TypeBuilder<ClockProbe>& t) { t.Name("ClockProbe").Base<Component>(); }
};

TEST(FrameLoop, NowAndDeltaDependOnThePhase) {
  Engine e;
  auto& p = e.CreateObject("p").Add<ClockProbe>();
  e.SetTimeScale(0.5);
  e.RunFrame(0.1);  // scaled 0.05: three fixed steps of 1/60
  // Now inside a fixed step already includes that step: the third one reads 3/60, not 2/60. Both
  // clocks end at 0.05 here, so it is the two deltas that tell the phases apart.
  EXPECT_FLOAT_EQ(p.fixedNow, 3.0f / 60.0f);
  EXPECT_FLOAT_EQ(p.fixedDelta, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(p.frameNow, 0.05f);
  EXPECT_FLOAT_EQ(p.frameDelta, 0.05f);
}

TEST(FrameLoop, HostEventsAreDeliveredOnceInTheInputPhase) {
  struct PauseProbe : ComponentOf<PauseProbe> {
    std::vector<std::string>* log = nullptr;
    void OnAppPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnAppFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
    void OnFrame() override { log->push_back("frame"); }
    static void Describe(TypeBuilder<PauseProbe>& t) { t.Name("PauseProbe").Base<Component>(); }
  };
  Engine e;
  std::vector<std::string> log;
  e.CreateObject("p").Add<PauseProbe>().log = &log;
  int sizes = 0;
  // Adds one only for the expected size, so a wrong size leaves 0 and a second delivery would make
  // 2.
  e.OnScreenSizeChanged.Subscribe([&](int w, int h) { sizes += (w == 1920 && h == 1080); });
  e.QueueAppPause(true);
  e.QueueAppFocus(false);
  e.QueueScreenSize(1920, 1080);
  e.RunFrame();
  // The second frame shows that the queue was emptied: it adds just another "frame" to the log.
  e.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "blur", "frame", "frame"}));
  EXPECT_EQ(sizes, 1);
  EXPECT_EQ(e.ScreenWidth(), 1920);
}

TEST(FrameLoop, EndOfFrameCallbacksRunAfterEndOfFrameRoutines) {
  struct Waiter : ComponentOf<Waiter> {
    static void Describe(TypeBuilder<Waiter>& t) { t.Name("Waiter").Base<Component>(); }
  };
  Trace trace;
  Engine e;
  auto& w = e.CreateObject("w").Add<Waiter>();
  // Registered before the routine starts, so the expected order can't come from registration
  // order.
  e.AddEndOfFrameCallback([&] { trace.Add("callback"); });
  // The trace is passed as a parameter because parameters live in the coroutine frame. A capture
  // would live in the temporary lambda, which is gone by the time the routine resumes at the end
  // of the frame.
  w.StartRoutine([](Trace& t) -> Routine {
    co_await EndOfFrame{};
    t.Add("routine");
  }(trace));
  e.RunFrame();
  EXPECT_EQ(trace.Joined(), "routine callback");
}

class Throwing : public ComponentOf<Throwing> {
 public:
  int frames = 0;
  void OnFrame() override {
    ++frames;
    throw std::runtime_error("boom");
  }
  static void Describe(TypeBuilder<Throwing>& t) { t.Name("Throwing").Base<Component>(); }
};

TEST(FrameLoop, AnExceptionEndsOnlyThatHookAndReachesTheCrashReporter) {
  TestLog log;
  Engine e;
  std::vector<std::string> reported;
  e.OnUnhandledError.Subscribe([&](const std::string& w) { reported.push_back(w); });
  SceneObject& o = e.CreateObject("o");
  auto& t = o.Add<Throwing>();
  Trace trace;
  // Added after the throwing component, so its frame hook shows that the loop carries on past the
  // exception.
  auto& after = o.Add<testing_support::PhaseRecorder>();
  after.trace = &trace;
  after.tag = "after";
  e.RunFrames(2);
  // Throwing does not switch the component off; it is called again in the second frame and
  // reported again.
  EXPECT_EQ(t.frames, 2);
  EXPECT_EQ(reported, (std::vector<std::string>{"boom", "boom"}));
  EXPECT_NE(trace.Joined().find("after.Frame"), std::string::npos);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

}  // namespace

namespace {
using namespace eng;

// A crusher-like piston: fires when the step's delta exceeds the remainder of (physics clock - offset) /
// period. When a multiple falls on a step boundary, the accumulated clock lands a rounding error to either
// side of it, so remainders within that error of a whole period count as zero.
class Piston : public ComponentOf<Piston> {
public:
  int fired = 0;
  double period = 1.5, offset = 0.4;
  void OnFixedStep() override {
    double delta = Engine::Current().FixedDelta();
    double eps = delta * 1e-6;
    // fmod keeps the sign of its first argument, so before the offset is reached the remainder is
    // negative and the piston stays quiet. With a 1/60 step the clock reaches 0.4 at step 24 and
    // the remainder is about zero.
    double r = std::fmod(Time::NowD() - offset, period);
    // A clock that lands just short of a whole period gives a remainder near 1.5. Taking the
    // period off turns it into a tiny negative number, which the next test accepts.
    if (period - r < eps) r -= period;
    // The upper bound is a little less than one step. One step after firing the remainder is about
    // delta, and without the margin a rounding error could fire the piston twice in the same
    // period.
    if (r > -eps && r < delta - eps) ++fired;
  }
  static void Describe(TypeBuilder<Piston>& t) { t.Name("Piston").Base<Component>(); }
};

TEST(Clocks, PistonFiresOncePerPeriodAtFullSpeedAndUnderSlowMotion) {
  for (double scale : {1.0, 0.1}) {
    Engine e;
    e.SetTimeScale(scale);
    // Each frame still holds one step; at scale 0.1 the step is 1/600 of a second.
    e.SetFixedDelta(1.0 / 60.0 * scale);
    auto& p = e.CreateObject("p").Add<Piston>();
    // 20 periods of scaled time, starting at the offset.
    int frames = static_cast<int>(std::lround((0.4 + 20 * 1.5 - 0.01) / scale * 60.0));
    // At full speed this is 1823 frames. The twentieth firing is at 28.9 seconds and the next
    // would be at 30.4, in frame 1824, so the run stops just before it.
    e.RunFrames(frames);
    EXPECT_EQ(p.fired, 20) << "scale " << scale;
  }
}

}  // namespace

namespace {
TEST(FrameLoop, ASystemAddedByARunningSystemJoinsAfterThatLoop) {
  eng::Engine e;
  std::vector<std::string> log;
  int added = 0;
  // The lambda goes on using its captures while its own calls grow the system table, so the
  // running callable has to stay valid through that growth. The counter makes it add systems in
  // the first frame only.
  e.AddSystem(eng::Phase::Frame, 0, [&] {
    log.push_back("first");
    // Enough new systems to force the table to grow while the loop runs.
    if (added++ == 0)
      for (int i = 0; i < 64; ++i) e.AddSystem(eng::Phase::Frame, 1, [&log, i] {
          // One of the 64 new systems logs, which keeps the expected list short.
          if (i == 0) log.push_back("late");
        });
  });
  e.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  e.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
}
}  // namespace
