/*
 * Plays out how creatures move and attack in small text-built sections, stepping real frames and
 * reading cells, states and the heroine's fate. A typical test waits out her opening protection,
 * adds a creature by glyph, runs a frame, gives it a direction and steps until something shows.
 * Columns count from the left and rows from the top, so row numbers grow downwards while the up
 * vector points the other way. Seconds are turned into frames at 60 each, which the frame counts
 * in loops and bounds rest on. The last test turns to allocations in the fixed step.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Time.hpp"
#include "game/enemies/EnemyDash.hpp"
#include "game/enemies/EnemyFire.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/enemies/EnemyPatrol.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/mechanics/Walker.hpp"
#include "tests/game/enemies/EnemyArena.hpp"

namespace quarn {
namespace {

using test::EnemyArena;
using test::Mover;

TEST(EnemyBehaviourTest, PatrolTurnsAtWallsAndGapsAndNeverFalls) {
  EnemyArena a({
      "#@.......#",
      "#XX======#",
      "#........#",
      "#.....X..#",
      "#XXX.XXXX#",
      "#XXXXXXXX#",
  });
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 2, 3, Mover::WalkerStopBeforeFall);
  pig.Walker->MoveSpeed = 2;
  a.Frames(1);
  pig.SetDirection(eng::Vec3::Right());
  // Both start outside the map, so the first frame replaces them.
  int minX = 99, maxX = -1;
  // Ten seconds of frames; the row is checked in each, so a fall stops the test where it happens.
  for (int i = 0; i < 600; ++i) {
    a.Frames(1);
    minX = std::min(minX, pig.Coord.x);
    maxX = std::max(maxX, pig.Coord.x);
    ASSERT_EQ(pig.Coord.y, 3) << "frame " << i;
  }
  // Between the wall on the left and the gap at column 4: it never steps over the hole.
  EXPECT_EQ(minX, 1);
  EXPECT_EQ(maxX, 3);
  EXPECT_FALSE(pig.Broken());
}

// The heroine stands on a ledge right of a patrol's floor; the pig walks up to her and strikes.
TEST(EnemyBehaviourTest, PatrolStrikeWaitsForTheAnimatorsAttackWaitState) {
  eng::TestLog log;  // the creatures' controller from content loads cleanly
  EnemyArena a({
      "#......@#",
      "#XXXXXXX#",
  });
  a.Seconds(0.6f);  // past the protection a fresh heroine has
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 4, 0, Mover::WalkerStopBeforeFall);
  pig.Walker->MoveSpeed = 3;
  a.Frames(1);
  pig.SetDirection(eng::Vec3::Right());
  eng::Animator& anim = *pig.Animator();
  // Minus one means not seen yet, and each is set once, so a later strike cannot move the recorded
  // frame.
  int prepareFrame = -1, waitFrame = -1, deathFrame = -1;
  for (int i = 0; i < 240 && deathFrame < 0; ++i) {
    a.Frames(1);
    if (prepareFrame < 0 && anim.CurrentStateIs("PrepareRight")) prepareFrame = i;
    if (waitFrame < 0 && pig.AttackWaitState) waitFrame = i;
    if (a.Heroine().IsDead) deathFrame = i;
  }
  ASSERT_GE(prepareFrame, 0);
  ASSERT_GT(waitFrame, prepareFrame);
  // The wind-up clip is 0.25 s; the blow lands AttackHitDelay (0.2 s) after the strike starts.
  EXPECT_NEAR(waitFrame - prepareFrame, 15, 2);
  // At 60 frames a second the two spans are 15 and 12 frames; two frames of slack absorb where in
  // a step each change is noticed.
  EXPECT_NEAR(deathFrame - waitFrame, 12, 2);
  // The arena names a creature by its glyph, so the cause of death tells which one struck.
  EXPECT_EQ(a.Heroine().DeathCause, "k");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST(EnemyBehaviourTest, PatrolStrikeMissesWhenTheHeroineLeftHerCellDuringTheWindUp) {
  EnemyArena a({
      "#.....@..#",
      "#XXXXXXXX#",
  });
  a.Seconds(0.6f);
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 3, 0, Mover::WalkerStopBeforeFall);
  pig.Walker->MoveSpeed = 3;
  a.Frames(1);
  pig.SetDirection(eng::Vec3::Right());
  // Stops on the first frame that shows the attack, so her step falls inside the wind-up; if none
  // starts within two seconds, the assertion ends the test.
  for (int i = 0; i < 120 && !pig.Attacking(); ++i) a.Frames(1);
  ASSERT_TRUE(pig.Attacking());
  a.s->Frame("R");  // she steps away while it winds up
  // The wind-up and the hit delay take 0.45 s together, so a whole second covers the blow.
  a.Seconds(1.0f);
  EXPECT_FALSE(a.Heroine().IsDead);
  EXPECT_EQ(a.Heroine().Coord.x, 7);
}

TEST(EnemyBehaviourTest, FollowSleepsUntilTheHeroineComesDownThenChasesAndStrikesHer) {
  EnemyArena a({
      "#@.......#",
      "#=XXXXXXX#",
      "#........#",
      "#XXXXXXXX#",
  });
  a.Seconds(0.6f);
  EnemyFollow& pig = a.Add<EnemyFollow>('h', 7, 2, Mover::Walker);
  pig.Walker->MoveSpeed = 2.5f;
  // She is two rows above with a floor between, so a full second must leave it asleep in its cell.
  a.Seconds(1.0f);
  EXPECT_TRUE(pig.Asleep());
  EXPECT_EQ(pig.Coord.x, 7);
  a.s->Frame("D");  // through the floor, down to the pig's row
  a.Seconds(1.2f);
  EXPECT_FALSE(pig.Asleep());
  EXPECT_LT(pig.Coord.x, 7);
  a.Seconds(4.0f);
  EXPECT_TRUE(a.Heroine().IsDead);
  EXPECT_EQ(a.Heroine().DeathCause, "h");
  // The heroine came down in column 1, so from column 7 the pig has crossed at least five columns
  // to reach her.
  EXPECT_LE(pig.Coord.x, 2);
}

TEST(EnemyBehaviourTest, DashChargesATargetTwoCellsAwayAcrossABlockBetween) {
  EnemyArena a({
      "#.......#",
      "#....@..#",
      "#XXXXXXX#",
  });
  a.Seconds(0.6f);
  // The block at column 4 fills the cell between the crab at 3 and the heroine at 5.
  a.AddTile('X', 4, 1);
  EnemyDash& crab = a.Add<EnemyDash>('d', 3, 1, Mover::WalkerStopBeforeFall);
  a.Frames(1);
  crab.SetDirection(eng::Vec3::Right());
  for (int i = 0; i < 40 && !crab.Attacking(); ++i) a.Frames(1);  // it starts within 0.5 s
  EXPECT_TRUE(crab.Attacking());
  a.Seconds(0.3f);
  EXPECT_FALSE(a.Heroine().IsDead) << "it crouches for DashDelay first";
  a.Seconds(0.6f);
  EXPECT_TRUE(a.Heroine().IsDead);
  EXPECT_EQ(a.Heroine().DeathCause, "d");
  a.Seconds(1.0f);
  EXPECT_EQ(crab.Coord.x, 3) << "the block between stays where it was and so does the crab's cell";
  EXPECT_FALSE(crab.Attacking());
}

TEST(EnemyBehaviourTest, FireFliesPastTheHeroineLevelWithItButAttacksACoin) {
  EnemyArena a({
      "#........#",
      "#.......@#",
      "#XXXXXXXX#",
  });
  a.Seconds(0.6f);
  WorldObject& coin = a.AddTile('c', 2, 1);
  EnemyFire& dragon = a.Add<EnemyFire>('b', 5, 1, Mover::Flyer);
  a.Frames(1);
  // It is sent towards the heroine at column 8, with the coin behind it at column 2; all three
  // share row 1.
  dragon.SetDirection(eng::Vec3::Right());
  a.Seconds(6.0f);
  EXPECT_FALSE(a.Heroine().IsDead);
  EXPECT_TRUE(coin.Broken());
  // It was added with no coins, and a coin tile from the arena is worth 20.
  EXPECT_EQ(dragon.Coins, 20) << "the coin's value is carried by the creature that broke it";
}

TEST(EnemyBehaviourTest, FireAttacksTheHeroineDiagonallyBelow) {
  EnemyArena a({
      "#........#",
      "#.....@..#",
      "#XXXXXXXX#",
  });
  a.Seconds(0.6f);
  EnemyFire& dragon = a.Add<EnemyFire>('b', 2, 0, Mover::Flyer);
  a.Frames(1);
  dragon.SetDirection(eng::Vec3::Right());
  a.Seconds(5.0f);
  EXPECT_TRUE(a.Heroine().IsDead);
  EXPECT_EQ(a.Heroine().DeathCause, "b");
  EXPECT_EQ(dragon.Coord.y, 0);
}

TEST(EnemyBehaviourTest, SpiderCirclesAFreeStandingCube) {
  EnemyArena a({
      "#.........#",
      "#.........#",
      "#.........#",
      "#.........#",
      "#.........#",
      "#@XXXXXXXX#",
  });
  a.AddTile('X', 5, 2);
  EnemySpider& spider = a.Add<EnemySpider>('s', 5, 1, Mover::None);
  // The second vector points away from the surface it clings to: up here, as it stands on the
  // cube's top.
  spider.SetHeading(eng::Vec3::Right(), {0, 1, 0});
  std::set<std::pair<int, int>> cells;
  std::vector<std::pair<int, int>> order;
  for (int i = 0; i < 60 * 12; ++i) {
    a.Frames(1);
    std::pair<int, int> c{spider.Coord.x, spider.Coord.y};
    if (order.empty() || order.back() != c) order.push_back(c);
    cells.insert(c);
  }
  // It wraps each edge into the diagonal cell, so it clings to the four faces in turn, clockwise from
  // the top, round and round.
  EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{5, 1}, {6, 2}, {5, 3}, {4, 2}}));
  ASSERT_GE(order.size(), 9u);
  // The lap begins at (6, 2) because the spider's cell has already changed by the end of the first
  // frame. Entry 3 is (5, 1), where it started, and entry 8 is (6, 2) again: two full laps and one
  // move more.
  const std::vector<std::pair<int, int>> lap{{6, 2}, {5, 3}, {4, 2}, {5, 1}};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(order[i], lap[i % 4]) << "move " << i;
}

TEST(EnemyBehaviourTest, SpiderDropsWhenItsSurfaceBreaksAndWalksRight) {
  EnemyArena a({
      "#.........#",
      "#.........#",
      "#.........#",
      "#@XXXXXXXX#",
  });
  WorldObject& cube = a.AddTile('=', 3, 1);
  EnemySpider& spider = a.Add<EnemySpider>('s', 3, 0, Mover::None);
  spider.SetHeading(eng::Vec3::Left(), {0, 1, 0});
  spider.Speed = 2;
  // With the cube gone it falls from row 0 to row 2, just above the floor, and then goes right
  // although it was heading left.
  cube.OnHit({0, 1, 0}, nullptr, nullptr);
  a.Seconds(3.0f);
  EXPECT_EQ(spider.Up(), (eng::Vec3{0, 1, 0}));
  EXPECT_EQ(spider.Coord.y, 2);
  EXPECT_GT(spider.Coord.x, 3);
}

TEST(EnemyBehaviourTest, SpiderClimbsAnotherCreatureLikeAWallAndGoesWithAReleasedSection) {
  EnemyArena a({
      "#.......#",
      "#.......#",
      "#@......#",
      "#XXXXXXX#",
  });
  // Without a mover the pig stays put and serves as a wall.
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 5, 2, Mover::None);
  EnemySpider& spider = a.Add<EnemySpider>('s', 3, 2, Mover::None);
  spider.SetHeading(eng::Vec3::Right(), {0, 1, 0});
  for (int i = 0; i < 120 && spider.Up() == (eng::Vec3{0, 1, 0}); ++i) a.Frames(1);
  EXPECT_EQ(spider.Coord.x, 4);
  EXPECT_EQ(spider.Up(), (eng::Vec3{-1, 0, 0})) << "the pig's face is its new surface";
  EXPECT_FALSE(pig.Broken());
  // A move into a section that is gone takes the spider with it.
  eng::Routine move = spider.Move({7, 0, 0}, {0, 1, 0}, eng::Vec3::Right(), 0.2f);
  // The first number of a coordinate is the section's index, and this arena has no section 7. The
  // routine is run to its end here, without stepping the arena's frames.
  eng::RunToCompletion(std::move(move));
  EXPECT_FALSE(spider.Owner().ActiveSelf());
}

TEST(EnemyBehaviourTest, ASpiderSwitchedOffMidMoveSnapsToItsCellUnlessTheCellIsGone) {
  for (bool sectionGone : {false, true}) {
    EnemyArena a({
        "#.......#",
        "#@......#",
        "#XXXXXXX#",
    });
    EnemySpider& spider = a.Add<EnemySpider>('s', 3, 1, Mover::None);
    spider.SetHeading(eng::Vec3::Right(), {0, 1, 0});
    for (int i = 0; i < 120 && !spider.Moving(); ++i) a.Frames(1);
    // A few frames in, it is between two cells, so a snap to the centre can be told from having
    // arrived.
    a.Frames(3);
    ASSERT_TRUE(spider.Moving());
    // Worked out before the section is cleared, since a cell's place is asked of the world that
    // holds it.
    const eng::Vec3 centre = a.s->world->GetPositionFromCoord(spider.Coord);
    eng::TestLog log;
    if (sectionGone) a.s->world->Sections.clear();  // as the tower does when it is rebuilt
    spider.Owner().SetActive(false);
    EXPECT_FALSE(spider.Moving());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << "section gone: " << sectionGone;
    if (!sectionGone) {
      EXPECT_EQ(spider.Owner().GetTransform().Position(), centre);
    }
  }
}

TEST(EnemyBehaviourTest, SpiderStrikesTheHeroineItMeetsHeadOn) {
  EnemyArena a({
      "#.......#",
      "#.....@.#",
      "#XXXXXXX#",
  });
  a.Seconds(0.6f);
  EnemySpider& spider = a.Add<EnemySpider>('s', 2, 1, Mover::None);
  spider.SetHeading(eng::Vec3::Right(), {0, 1, 0});
  a.Seconds(3.0f);
  EXPECT_TRUE(a.Heroine().IsDead);
  EXPECT_EQ(a.Heroine().DeathCause, "s");
  EXPECT_GE(spider.Coord.x, 5) << "and crawls on through the cell her body left";
}

TEST(EnemyBehaviourTest, InTheTutorialAnAttackAlmostStopsTimeUntilTheCreatureIsHit) {
  EnemyArena a({
      "#......@#",
      "#XXXXXXX#",
  });
  a.s->map->IsTutorial = true;
  a.link.tutorialComplete = false;
  a.Seconds(0.6f);
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 4, 0, Mover::WalkerStopBeforeFall);
  pig.Walker->MoveSpeed = 3;
  a.Frames(1);
  pig.SetDirection(eng::Vec3::Right());
  for (int i = 0; i < 240 && !pig.AttackWaitState; ++i) a.Frames(1);
  // Seconds counts frames, 12 of them here, whatever the time scale is. At normal speed that is
  // the whole hit delay.
  a.Seconds(0.2f);
  EXPECT_NEAR(eng::Time::Scale(), 0.05, 1e-3);
  EXPECT_FALSE(a.Heroine().IsDead) << "she has time to react";
  pig.OnHit(eng::Vec3::Left(), &a.Heroine(), nullptr);
  a.Seconds(0.3f);
  EXPECT_NEAR(eng::Time::Scale(), 1.0, 1e-3);
  EXPECT_FALSE(a.Heroine().IsDead);
  EXPECT_TRUE(pig.Broken());
}

TEST(EnemyBehaviourTest, CreaturesAllocateNothingInTheFixedStep) {
  EnemyArena a({
      "#@..........#",
      "#X=XXXXXXXXX#",
      "#...........#",
      "#...........#",
      "#.......X...#",
      "#...........#",
      "#XXXXXXXXXXX#",
  });
  a.Add<EnemyPatrol>('k', 2, 5, Mover::WalkerStopBeforeFall);
  a.Add<EnemyDash>('d', 6, 5, Mover::WalkerStopBeforeFall);
  a.Add<EnemyFollow>('h', 10, 5, Mover::Walker);
  a.Add<EnemyFire>('b', 4, 2, Mover::Flyer);
  a.Add<EnemySpider>('s', 8, 3, Mover::None).SetHeading(eng::Vec3::Right(), {0, 1, 0});
  a.Seconds(3.0f);  // warm-up: the scheduler's lists reach their size
  // Switched on after the warm-up, so just the next 300 frames are checked.
  a.s->engine.SetAllocationCheck(true);
  a.Seconds(5.0f);
  EXPECT_EQ(a.s->engine.FixedStepAllocations(), 0u);
}

}  // namespace
}  // namespace quarn
