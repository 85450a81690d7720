#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/platform/DateTime.hpp"
#include "game/enemies/Birds.hpp"
#include "game/world/WorldCustomizer.hpp"
#include "game/world/WorldEvents.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// A ring of four keyframes whose colours name them: keyframe k paints everything k / 4.
void Ring(WorldCustomizer& c) {
  for (int k = 0; k < 4; ++k) {
    WorldKeyframe f;
    const float v = float(k) / 4;
    f.Palette.fill({v, v, v, 1});
    f.SkyTop = f.SkyBottom = f.LightsSky = {v, v, v, 1};
    f.Stars = 1 - v;
    c.DayKeyframes.push_back(f);
  }
}

TEST(DayCycleTest, KeyframeWeightsFollowTheRingAndItsCurve) {
  WorldCustomizer c;
  Ring(c);
  c.Curve.AddKey({0, 0, 0, 0});
  c.Curve.AddKey({1, 1, 0, 0});  // an ease in and out
  const float eased = c.Curve.Evaluate(0.25f);
  ASSERT_GT(eased, 0.0f);
  ASSERT_LT(eased, 0.25f);
  struct Case {
    float t;
    int keyframe;
    float weight;
  } cases[] = {
      {5.25f, 1, 1 - eased}, {5.25f, 2, eased},      {5.25f, 0, 0}, {5.25f, 3, 0},
      {3.25f, 3, 1 - eased}, {3.25f, 0, eased},  // the ring closes: dusk blends into night
      {2.0f, 2, 1},          {-0.75f, 3, 1 - eased},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(c.KeyframeFactor(k.t, k.keyframe), k.weight, 1e-5) << k.t << " " << k.keyframe;
  c.DayCycle = 2.4f;
  EXPECT_TRUE(c.IsDay());
  c.DayCycle = 3.6f;
  EXPECT_FALSE(c.IsDay());
}

TEST(DayCycleTest, OutputsBlendOnTheirOwnFramesAndTheTutorialHoldsTheCycleAtTwoTenths) {
  WorldCustomizer c;
  Ring(c);
  c.DayCycle = 1.5f;
  c.Step(true, true, 0, 0, false, 3);  // frame 3: the palette's turn
  EXPECT_NEAR(c.PaletteTarget[7].r, 0.375f, 1e-5);
  EXPECT_EQ(c.SkyTopTarget.r, 0.0f);  // not the sky's turn yet
  c.Step(true, true, 0, 0, false, 4);
  EXPECT_NEAR(c.SkyTopTarget.r, 0.375f, 1e-5);
  EXPECT_NEAR(c.StarsTarget, 0.625f, 1e-5);
  c.Step(true, true, 0, 0, false, 5);
  EXPECT_NEAR(c.LightsSkyTarget.r, 0.375f, 1e-5);

  // Before the tutorial is complete the cycle stays at 0.2 however much time passes; afterwards it goes
  // on from there.
  for (int frame = 0; frame < 10; ++frame) c.Step(false, true, 1.0f, 1.0f, false, uint64_t(frame));
  EXPECT_FLOAT_EQ(c.DayCycle, WorldCustomizer::TutorialDayCycle);
  c.DayCycleSpeed = 0.5f;
  c.Step(true, true, 0, 0.2f, false, 0);
  EXPECT_FLOAT_EQ(c.DayCycle, 0.3f);
  // While the game is not ready the cycle runs on real time at the loading speed.
  c.LoadingCycleSpeed = 2;
  c.Step(true, false, 0.1f, 0.0f, false, 0);
  EXPECT_FLOAT_EQ(c.DayCycle, 0.5f);
}

// The shipped game started on a date: the sky follows the wall clock once the tower is ready.
struct DatedGame : MainGame {
  DatedGame(const char* date, bool tutorialComplete)
      : MainGame(
            1, [tutorialComplete](SaveGame& s) { s.SetTutorialComplete(tutorialComplete); }, date) {
    ready = RunUntil([&] { return Game::HasInstance() && game().Ready() && !game().Loading(); }, 1200);
  }
  WorldCustomizer& Sky() { return *game().CurrentCustomizer.Get(); }
  int ready = -1;
};

TEST(DayCycleTest, TheWallClockPicksTheKeyframeAndTheFirstRunPlaysAtNight) {
  struct Case {
    const char* date;
    int keyframe;
    bool day;
  } cases[] = {
      {"2026-06-01T00:00", 0, false},  // night
      {"2026-06-01T06:00", 1, false},  // dawn
      {"2026-06-01T12:00", 2, true},   // day
      {"2026-06-01T18:00", 3, false},  // dusk
  };
  for (const Case& c : cases) {
    DatedGame g(c.date, true);
    ASSERT_GT(g.ready, 0) << c.date;
    WorldCustomizer& sky = g.Sky();
    ASSERT_EQ(sky.DayKeyframes.size(), 4u);
    EXPECT_NEAR(sky.DayCycle, float(c.keyframe), 0.01f) << c.date;
    EXPECT_NEAR(sky.KeyframeFactor(c.keyframe), 1.0f, 0.01f) << c.date;
    EXPECT_EQ(sky.IsDay(), c.day) << c.date;
    // The blended palette is the keyframe's own.
    EXPECT_NEAR(sky.PaletteTarget[3].g, sky.DayKeyframes[size_t(c.keyframe)].Palette[3].g, 0.01f) << c.date;
  }
  DatedGame first("2026-06-01T12:00", false);
  ASSERT_GT(first.ready, 0);
  first.RunUntil([] { return false; }, 120);
  EXPECT_FLOAT_EQ(first.Sky().DayCycle, WorldCustomizer::TutorialDayCycle);
  EXPECT_FALSE(first.Sky().IsDay());
}

// The flocks of the main scene ask the day cycle: out by day, none launched by night.
TEST(DayCycleTest, FlocksCrossTheSkyByDayAndStayInAtNight) {
  for (const auto& [date, day] :
       {std::pair{"2026-06-01T12:00", true}, std::pair{"2026-06-01T00:00", false}}) {
    DatedGame g(date, true);
    ASSERT_GT(g.ready, 0) << date;
    Birds* birds = g.engine.FindFirstLive<Birds>();
    ASSERT_NE(birds, nullptr);
    ASSERT_FALSE(birds->Animations.empty());
    int launched = 0;
    g.RunUntil(
        [&] {
          for (const auto& flock : birds->Animations)
            if (flock && flock->Owner().ActiveSelf()) ++launched;
          return false;
        },
        240);
    EXPECT_EQ(launched > 0, day) << date;
  }
}

TEST(DayCycleTest, TheHalloweenSeasonRunsFromTheTwentySecondOfOctoberOfALeapYear) {
  struct Case {
    const char* date;
    WorldEvent event;
  } cases[] = {
      {"2026-10-22T12:00", WorldEvent::Default},   {"2026-10-23T12:00", WorldEvent::Halloween},
      {"2026-10-30T12:00", WorldEvent::Halloween}, {"2026-11-02T23:59", WorldEvent::Halloween},
      {"2026-11-03T00:00", WorldEvent::Default},   {"2024-10-21T12:00", WorldEvent::Default},
      {"2024-10-22T00:00", WorldEvent::Halloween}, {"2024-11-01T12:00", WorldEvent::Halloween},
      {"2024-11-02T12:00", WorldEvent::Default},   {"2026-06-01T12:00", WorldEvent::Default},
  };
  for (const Case& c : cases) {
    const auto date = eng::DateTime::ParseInvariant(c.date);
    ASSERT_TRUE(date) << c.date;
    EXPECT_EQ(WorldEvents::EventOfDay(date->DayOfYear()), c.event) << c.date;
  }
}

}  // namespace
}  // namespace quarn::test
