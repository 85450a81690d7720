/*
 * Checks how long the different waits hold a routine, counted in engine frames. WaitThen sets a
 * flag once its wait ends, and the table test runs frames until that flag turns true, under
 * different time scales. The remaining tests cover a long stalled frame, condition waits and an
 * AsyncOp completed from outside. The table expects 0.5 s to take 30 frames, so a plain RunFrame()
 * stands for 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/scene/AsyncOp.hpp"

namespace {
using namespace eng;

class Host : public ComponentOf<Host> {
 public:
  static void Describe(TypeBuilder<Host>& t) { t.Name("WaitHost").Base<Component>(); }
};

enum class WaitType { Scaled, Real, Fixed, Frames };

// amount means seconds for the two time waits and a count for the other two, where it is cut to an
// int. done is a reference and must outlive the routine.
Routine WaitThen(WaitType type, double amount, bool& done) {
  switch (type) {
    case WaitType::Scaled:
      co_await Seconds(amount);
      break;
    case WaitType::Real:
      co_await RealSeconds(amount);
      break;
    case WaitType::Fixed:
      for (int i = 0; i < static_cast<int>(amount); ++i) co_await FixedStep{};
      break;
    case WaitType::Frames:
      co_await Frames(static_cast<int>(amount));
      break;
  }
  done = true;
}

struct WaitCase {
  const char* name;
  WaitType type;
  double amount;
  double scale;
  int framesUntilDone;  // -1: never within 300 frames
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, FinishAfterTheirOwnClock) {
  const WaitCase c = GetParam();
  Engine e;
  e.SetTimeScale(c.scale);
  auto& h = e.CreateObject("h").Add<Host>();
  bool done = false;
  h.StartRoutine(WaitThen(c.type, c.amount, done));
  int frames = 0;
  // The 300-frame limit turns a wait that does not end into -1, as under pause, where scaled time
  // stands still. At scale 0.5 a frame adds 1/120 s, so 0.5 s takes 60 frames.
  while (!done && frames < 300) {
    e.RunFrame();
    ++frames;
  }
  EXPECT_EQ(done ? frames : -1, c.framesUntilDone) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Waits,
    ::testing::Values(WaitCase{"scaled 0.5 s", WaitType::Scaled, 0.5, 1.0, 30},
                      WaitCase{"scaled under pause", WaitType::Scaled, 0.5, 0.0, -1},
                      WaitCase{"scaled under slow motion", WaitType::Scaled, 0.5, 0.5, 60},
                      WaitCase{"real under pause", WaitType::Real, 0.5, 0.0, 30},
                      WaitCase{"real under slow motion", WaitType::Real, 0.5, 0.1, 30},
                      WaitCase{"fixed steps under pause", WaitType::Fixed, 3, 0.0, -1},
                      WaitCase{"three fixed steps", WaitType::Fixed, 3, 1.0, 3},
                      WaitCase{"zero seconds still waits a frame", WaitType::Scaled, 0.0, 1.0, 1},
                      WaitCase{"three frames", WaitType::Frames, 3, 0.0, 3}),
    [](const auto& info) {
      // GoogleTest accepts letters, digits and underscores in these names, so "scaled 0.5 s"
      // becomes scaled_0_5_s. Two names that differ only in punctuation would collide.
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Waits, RealWaitsCountAStallInFull) {
  Engine e;
  auto& h = e.CreateObject("h").Add<Host>();
  bool real = false, scaled = false;
  h.StartRoutine(WaitThen(WaitType::Real, 1.5, real));
  h.StartRoutine(WaitThen(WaitType::Scaled, 1.5, scaled));
  e.RunFrame(2.0);
  EXPECT_TRUE(real);
  EXPECT_FALSE(scaled);  // scaled time only moved by the 1/3 s cap
}

TEST(Waits, UntilAndWhileCheckAtOnceThenOncePerFrame) {
  Engine e;
  auto& h = e.CreateObject("h").Add<Host>();
  int checks = 0;
  bool flag = true, done = false;
  h.StartRoutine([](int& checks, bool& flag, bool& done) -> Routine {
    co_await Until([&] {
      ++checks;
      return flag;
    });
    done = true;
  }(checks, flag, done));
  EXPECT_TRUE(done);
  EXPECT_EQ(checks, 1);

  flag = true;
  done = false;
  checks = 0;
  h.StartRoutine([](int& checks, bool& flag, bool& done) -> Routine {
    co_await While([&] {
      ++checks;
      return flag;
    });
    done = true;
  }(checks, flag, done));
  EXPECT_FALSE(done);
  e.RunFrames(3);
  // One check at the start plus one in each of the three frames.
  EXPECT_EQ(checks, 4);
  flag = false;
  e.RunFrame();
  EXPECT_TRUE(done);
}

TEST(Waits, AsyncOpResumesOnceCompleted) {
  Engine e;
  auto& h = e.CreateObject("h").Add<Host>();
  AsyncOp op;
  bool done = false;
  h.StartRoutine([](AsyncOp op, bool& done) -> Routine {
    co_await op;
    done = true;
  }(op, done));
  // The routine holds op by value, yet completing the test's own op ends the wait, so copies have
  // to share their completion state.
  e.RunFrames(2);
  EXPECT_FALSE(done);
  op.Complete();
  e.RunFrame();
  EXPECT_TRUE(done);
}

}  // namespace
