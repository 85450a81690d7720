/*
 * Drives the heroine frame by frame through small text maps and checks the timing, targets and
 * side effects of her blows, steps and falls. A key letter passed to Frame starts an action,
 * further frames let its wind-up and the physics run, and the map, animation triggers and links
 * show the result. Most timings are counted in frames at 60 per second, with one frame of slack
 * either way. Maps begin with a few idle frames where she must be standing before she acts.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "game/mechanics/CoinMagnet.hpp"
#include "game/mechanics/CoinMagnetDef.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/HardBootsDef.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

// Trigger counts add up over the whole test, so a repeated action is expected as 2 and not as a
// fresh 1.
int Triggered(const MiniSection& s, const char* name) {
  return s.digger->Animation()->TriggerCount(name);
}

bool Gone(const MiniSection& s, int x, int y) {
  return s.At(x, y) == nullptr;
}

// The drop at placement put her on the floor; hang her in the air again.
void Hang(MiniSection& s, int x, int y) {
  // Grid coordinate, transform and grounded flag are changed together. If one were left behind,
  // her logic and her body would disagree about where she is, or she would act as if still
  // standing.
  s.digger->MoveCoord({0, x, y});
  s.digger->Owner().GetTransform().SetPosition(s.Centre(x, y));
  s.HeroineWalker().IsGrounded = false;
}

// Frames until the predicate holds; returns how many it took, or -1.
template <class F>
int FramesUntil(MiniSection& s, F done, int max = 240) {
  // The predicate is tested after each frame, so the smallest result is 1 even if it held
  // beforehand. The default limit is 4 seconds.
  for (int i = 1; i <= max; ++i) {
    s.Frame();
    if (done()) return i;
  }
  // Callers that check a range fail on -1 by themselves. Those that ignore the result depend on
  // the expectations that follow.
  return -1;
}

TEST(DiggerTest, DownBlowStrikesAfterItsWindUpAndTheBrokenFloorDropsHer) {
  MiniSection s({"#.@.#", "#X=X#", "#...#", "#XXX#"});
  s.Frames(3);
  ASSERT_TRUE(s.HeroineWalker().IsGrounded);
  s.Frame("D");
  EXPECT_TRUE(s.digger->Hitting());
  EXPECT_EQ(Triggered(s, "hitDown"), 1);
  int frames = FramesUntil(s, [&] { return Gone(s, 2, 1); });
  // 0.2 s of physics clock at 60 steps per second.
  EXPECT_GE(frames, 11);
  // 0.2 s times 60 is 12 frames, and one either way allows for where the press falls within the
  // step.
  EXPECT_LE(frames, 13);
  EXPECT_FALSE(s.digger->Hitting());  // a blow that broke something ends at once
  EXPECT_EQ(s.link.noises, 1);
  FramesUntil(s, [&] { return s.HeroineWalker().IsGrounded; });
  // She stood in row 0, broke the floor in row 1 and came to rest in row 2, on the solid row 3.
  EXPECT_EQ(s.digger->Coord, Coord(0, 2, 2));
}

TEST(DiggerTest, EmptyDownBlowWhileFallingLandsAtOnceAndHoldsForAShortTail) {
  // Thirty empty rows keep her in the air for the whole blow, so landing can't be what ends it.
  std::vector<std::string> rows = {"#.@.#"};
  for (int i = 0; i < 30; ++i) rows.push_back("#...#");
  rows.push_back("#XXX#");
  MiniSection s(rows);
  Hang(s, 2, 0);
  s.Frame();
  ASSERT_FALSE(s.HeroineWalker().IsGrounded);
  s.Frame("D");
  EXPECT_TRUE(s.digger->Hitting());
  int frames = FramesUntil(s, [&] { return !s.digger->Hitting(); });
  // 0.3 s times 60 is 18 frames, again with one to spare on both sides.
  EXPECT_GE(frames, 17);  // 0.3 s
  EXPECT_LE(frames, 19);
}

TEST(DiggerTest, VerticalActionsDuringABlowWaitInOneSlot) {
  // The floor is solid, so no blow breaks anything and ends early, and each down blow counts as
  // one wallHitDown.
  struct Case {
    const char* name;
    const char* during;  // flags pressed two frames into the first blow
    float windUp;
    int downs, ups;
  } cases[] = {
      {"a down swipe runs right after the blow", "D", 0.2f, 2, 0},
      {"a newer up swipe replaces it", "DU", 0.2f, 1, 1},
      {"dropped when the blow ran 0.3 s past it", "D", 0.5f, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniSection s({"#.@.#", "#XXX#"});
    // With a 0.5 s wind-up the strike comes 30 frames after the first press. The swipe queued
    // about two frames in has then waited some 28, more than the 18 that make up 0.3 s, and is
    // dropped.
    s.digger->DownHitDelay = c.windUp;
    s.Frames(3);
    s.Frame("D");
    s.Frame();
    for (char f : std::string(c.during)) s.Frame(std::string(1, f));
    EXPECT_TRUE(s.digger->HasQueuedAction());
    s.Frames(90);
    EXPECT_EQ(Triggered(s, "wallHitDown"), c.downs);
    // An upward swing may or may not meet something solid, so both triggers are added and only the
    // number of swings matters.
    EXPECT_EQ(Triggered(s, "hitUp") + Triggered(s, "wallHitUp"), c.ups);
    EXPECT_FALSE(s.digger->HasQueuedAction());
  }
}

TEST(DiggerTest, SideSwipeAtABreakableNeighbourOnlyHits) {
  MiniSection s({"#.@=.#", "#XXXX#"});
  s.Frames(3);
  s.Frame("R");
  EXPECT_EQ(Triggered(s, "hitRight"), 1);
  EXPECT_TRUE(s.digger->Hitting());
  // The target is fixed when the swing starts, well before the blow lands.
  EXPECT_EQ(s.digger->HittingWo(), s.At(3, 0));
  int frames = FramesUntil(s, [&] { return Gone(s, 3, 0); });
  EXPECT_GE(frames, 11);
  EXPECT_LE(frames, 13);
  // A full second after the block is gone she is still in column 2: a swipe that hits doesn't also
  // walk.
  s.Frames(60);
  EXPECT_EQ(s.digger->Coord, Coord(0, 2, 0));
  EXPECT_FALSE(s.digger->Hitting());
}

TEST(DiggerTest, SideSwipeWalksExactlyOneColumn) {
  MiniSection s({"#.@...#", "#XXXXX#"});
  s.Frames(3);
  s.Frame("R");
  s.Frames(90);
  EXPECT_EQ(s.digger->Coord, Coord(0, 3, 0));
  // Her position must match the column's centre and not merely lie near it, or small errors would
  // add up over many steps.
  EXPECT_FLOAT_EQ(s.digger->Owner().GetTransform().Position().x, s.Centre(3, 0).x);
  EXPECT_EQ(Triggered(s, "move"), 1);
  s.Frame("L");
  s.Frames(90);
  EXPECT_EQ(s.digger->Coord, Coord(0, 2, 0));
}

TEST(DiggerTest, WallFeedbackWaitsForTheClangToPlayAWhile) {
  MiniSection s({"#.@X#", "#XXX#"});
  // Gives the clip a length of one second, so it is still playing when the next swipes arrive.
  s.digger->HitUnbreakableAudio->Length = 1;
  s.Frames(3);
  s.Frame("R");
  s.Frames(3);
  EXPECT_EQ(Triggered(s, "wallHitRight"), 1);
  EXPECT_EQ(s.link.noises, 1);
  s.Frame("R");  // the clang has played less than 0.3 s
  s.Frames(3);
  EXPECT_EQ(Triggered(s, "wallHitRight"), 1);
  // The second swipe comes about 3 frames after the clang, too early. With these 15 more the third
  // comes after roughly 22 frames, some 0.37 s and so past the 0.3 s limit.
  s.Frames(15);
  s.Frame("R");
  s.Frames(3);
  EXPECT_EQ(Triggered(s, "wallHitRight"), 2);
  EXPECT_EQ(s.link.noises, 2);
  EXPECT_EQ(s.digger->Coord, Coord(0, 2, 0));
}

TEST(DiggerTest, SideSwipeWhileFallingStrikesTheBreakableSheFallsPast) {
  for (bool parachute : {false, true}) {
    SCOPED_TRACE(parachute ? "parachute: glides onto the diagonal" : "no parachute: hits beside");
    MiniSection s({"#.@..#", "#....#", "#....#", "#..=.#", "#....#", "#....#", "#XXXX#"});
    s.HeroineWalker().AirControl = parachute;
    s.digger->HitDelay = 0;  // so the blow lands on the row she swings at
    Hang(s, 2, 0);
    // Waits for row 2, one above the breakable at (3, 3), so the block lies diagonally below her
    // when she swipes.
    FramesUntil(s, [&] { return s.digger->Coord.y == 2; });
    s.Frame("R");
    FramesUntil(s, [&] { return s.HeroineWalker().IsGrounded; });
    EXPECT_TRUE(Gone(s, 3, 3));
    // The block goes either way, so the triggers tell the two cases apart: a swing from column 2
    // without the parachute, a glide into column 3 with it.
    EXPECT_EQ(Triggered(s, "hitRight"), parachute ? 0 : 1);
    EXPECT_EQ(Triggered(s, "fallRight"), parachute ? 1 : 0);
    EXPECT_EQ(s.digger->Coord, Coord(0, parachute ? 3 : 2, 5));
  }
}

TEST(DiggerTest, HammerFallLandingStrikesLooseNeighboursButNotSolidCubes) {
  MiniSection s({"#..@..#", "#.....#", "#.c.=.#", "#XXXXX#"});
  // She lands between a coin at (2, 2) and a solid cube at (4, 2). Only the coin may go, although
  // a direct blow would break the cube too.
  s.digger->HitSidesWhenLanding = true;
  FramesUntil(s, [&] { return s.HeroineWalker().IsGrounded; });
  EXPECT_EQ(s.digger->Coord, Coord(0, 3, 2));
  EXPECT_TRUE(Gone(s, 2, 2));
  EXPECT_FALSE(Gone(s, 4, 2));
  EXPECT_EQ(s.digger->DustParticles->PlayCount(), 1);
}

TEST(DiggerTest, FireHammerReachesWhatStandsUnderTheFloorButNotASecondFloor) {
  struct Case {
    const char* name;
    const char* under;
    bool underBroken;
  } cases[] = {{"enemy under the floor", "#.e.#", true}, {"a second floor", "#.=.#", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniSection s({"#.@.#", "#X=X#", c.under, "#XXX#"});
    // Lets the blow reach one cell past the first target: the floor in row 1 breaks in both cases,
    // and what stands in row 2 decides whether it breaks as well.
    s.digger->HitDistance = 1;
    s.Frames(3);
    s.Frame("D");
    FramesUntil(s, [&] { return Gone(s, 2, 1); });
    EXPECT_EQ(Gone(s, 2, 2), c.underBroken);
  }
}

TEST(DiggerTest, FireHammerStopsAtAPushBlock) {
  // Wedged against a block it cannot move: the burning blow ends at the push block.
  MiniSection s({"#@P=#", "#XXXX"});
  s.digger->HitDistance = 1;
  s.Frames(3);
  WorldObject* behind = s.At(3, 0);
  ASSERT_NE(behind, nullptr);
  s.Frame("R");
  // 40 frames are well past the 12 of the wind-up, so an intact block means the blow stopped and
  // not that it is still to come.
  s.Frames(40);
  EXPECT_FALSE(behind->Broken()) << "the block behind the push block is untouched";
  EXPECT_EQ(s.At(3, 0), behind);
}

// Counts the missions her blows report.
struct MissionLink : DiggerDamageLink {
  int fromBelow = 0, whileFalling = 0;
  void UpdateMission(MissionType m) override {
    // Each comparison adds 0 or 1, so other mission types leave both counters unchanged.
    fromBelow += m == MissionType::KillFromBelow;
    whileFalling += m == MissionType::KillWhileFalling;
  }
};

TEST(DiggerTest, KillsAreCountedFromBelowAndWhileFalling) {
  {
    MiniSection s({"#.e.#", "#.@.#", "#XXX#"});
    MissionLink missions;
    s.digger->SetDamageLink(&missions);
    s.Frames(3);
    s.Frame("U");
    FramesUntil(s, [&] { return Gone(s, 2, 0); });
    EXPECT_EQ(missions.fromBelow, 1);
    EXPECT_EQ(missions.whileFalling, 0);
  }
  {
    // She falls down column 2 and strikes the enemy at (3, 2) from the side, so this kill counts
    // as falling and not as from below.
    MiniSection s({"#.@..#", "#....#", "#..e.#", "#..X.#", "#....#", "#XXXX#"});
    MissionLink missions;
    s.digger->SetDamageLink(&missions);
    s.digger->HitDelay = 0;
    Hang(s, 2, 0);
    s.Frame("R");
    FramesUntil(s, [&] { return s.HeroineWalker().IsGrounded; });
    EXPECT_TRUE(Gone(s, 3, 2));
    EXPECT_EQ(missions.fromBelow, 0);
    EXPECT_EQ(missions.whileFalling, 1);
  }
}

TEST(DiggerTest, StaleTargetsAreRefusedWithAnError) {
  MiniSection s({"#.@.#", "#X=X#", "#XXX#"});
  WorldObject* floor = s.At(2, 1);
  eng::TestLog log;
  // The block is still stored at (2, 1) but now claims (3, 1), so grid and object disagree.
  floor->Coord = {0, 3, 1};  // names the block beside it
  EXPECT_FALSE(s.digger->CheckValidHit({0, 2, 1}, floor));
  EXPECT_TRUE(log.Contains("Hitting element in inconsistent coord = (ReportingObject)") ||
              log.Contains("Hitting element in inconsistent coord = (WorldObject)"));
  // Refusing the target also clears the stale cell, so later blows find it empty and don't hit the
  // same mismatch again.
  EXPECT_EQ(s.At(2, 1), nullptr);
  // An empty cell is a valid target, because a blow may swing at nothing.
  EXPECT_TRUE(s.digger->CheckValidHit({0, 2, 1}, nullptr));
}

TEST(DiggerTest, InitializeNeedsAStartPositionAndActivatesBuiltInItems) {
  MiniSection s({"#.@.#", "#XXX#"});
  s.AddItem<HardBootsDef>("HardBoots");
  s.AddItem<CoinMagnetDef>("CoinMagnet");
  // The unknown name sits between two known ones, so the magnet is activated only if the loop goes
  // on after skipping it.
  s.digger->BuiltInItems = {"HardBoots", "Jetpack", "CoinMagnet"};  // an unknown one is skipped
  s.digger->Initialize();
  EXPECT_TRUE(s.digger->HardBoots);
  EXPECT_NE(s.digger->CoinMagnet.Get(), nullptr);
  // The start position is removed only after a successful Initialize, and the log is created after
  // that, so the error can come only from the second call.
  s.map->StartPosition = nullptr;
  eng::TestLog log;
  s.digger->Initialize();
  EXPECT_TRUE(log.Contains("Digger.Initialize: first section doesn't have a start position"));
}

}  // namespace
}  // namespace quarn
