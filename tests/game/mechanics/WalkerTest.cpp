/*
 * Runs walkers through small sections drawn as rows of characters and checks how they fall, step,
 * slide, glide and refuse to move. Row 0 is the top one, so Coord(0, 2, 4) is column 2 of the
 * fifth row down. The tests give a walker a direction, advance frames and compare its grid
 * coordinate with its transform position. The transform can still be off the cell centre after the
 * coordinate has changed, so tests that expect the exact centre run extra frames first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/loop/Time.hpp"
#include "game/mechanics/Walker.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

float Y(const Walker& w) {
  return w.Owner().GetTransform().Position().y;
}
float X(const Walker& w) {
  return w.Owner().GetTransform().Position().x;
}

TEST(WalkerTest, FallSpeedStaysBetweenTheMinimumAndTheLimit) {
  struct Case {
    const char* name;
    bool parachute;
    float firstStep, limit;
  } cases[] = {{"plain", false, -4, -40}, {"parachute", true, -4, -8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows = {"#.w.#"};
    for (int i = 0; i < 100; ++i) rows.push_back("#...#");
    rows.push_back("#XXX#");
    MiniSection s(rows);
    Walker& w = *s.FirstWalker('w');
    // The drop put it on the floor; lift it back to the top to see the fall.
    w.AirControl = c.parachute;
    // Coordinate, transform and grounded flag must be put back together: the loop below runs only
    // while IsGrounded is false.
    w.Wo->MoveCoord({0, 2, 0});
    w.Owner().GetTransform().SetPosition(s.Centre(2, 0));
    w.IsGrounded = false;
    float y0 = Y(w);
    s.Frame();
    // Released from rest, it falls at the minimum speed at once.
    EXPECT_FLOAT_EQ(w.Velocity.y, c.firstStep);
    // One step lasts 1/60 s, so at -4 the walker moves by about -0.067.
    EXPECT_NEAR(Y(w), y0 + c.firstStep / 60, 1e-4);
    float fastest = 0;
    // The frame cap ends the loop if the walker fails to land; IsGrounded is checked afterwards.
    for (int i = 0; i < 1000 && !w.IsGrounded; ++i) {
      s.Frame();
      fastest = std::min(fastest, w.Velocity.y);
      EXPECT_GE(w.Velocity.y, c.limit);
    }
    EXPECT_FLOAT_EQ(fastest, c.limit);
    EXPECT_TRUE(w.IsGrounded);
    EXPECT_EQ(w.Wo->Coord, Coord(0, 2, 100));
    EXPECT_FLOAT_EQ(Y(w), s.Centre(2, 100).y);
  }
}

// No frame runs here, because the drop is finished once the section is built. From row 0 the
// walker passes an enemy, collects two coins worth 40 together and ends in row 4, above the '=' in
// row 5.
TEST(WalkerTest, DropAtPlacementEatsCoinsRemovesEnemiesAndStopsOnSolid) {
  MiniSection s({"#.w.#", "#.c.#", "#.e.#", "#...#", "#.c.#", "#.=.#"});
  Walker& w = *s.FirstWalker('w');
  EXPECT_EQ(w.Wo->Coord, Coord(0, 2, 4));
  EXPECT_EQ(w.Wo->Coins, 40);
  EXPECT_EQ(s.At(2, 2), nullptr);  // the enemy is gone from the grid
  EXPECT_EQ(s.At(2, 4), w.Wo.Get());
  EXPECT_EQ(w.Owner().GetTransform().Position(), s.Centre(2, 4));
}

TEST(WalkerTest, OneStepMovesOneColumnAndSettlesOnTheCentre) {
  MiniSection s({"#w..#", "#XXX#"});
  Walker& w = *s.FirstWalker('w');
  s.Frames(2);
  ASSERT_TRUE(w.IsGrounded);
  w.Move(eng::Vec3::Right());
  // Stop is called only once the column has changed; 90 more frames then let the transform reach
  // the centre.
  for (int i = 0; i < 120 && w.Wo->Coord.x == 1; ++i) s.Frame();
  EXPECT_EQ(w.Wo->Coord.x, 2);
  w.Stop();
  s.Frames(90);
  EXPECT_FLOAT_EQ(X(w), s.Centre(2, 0).x);
  EXPECT_FALSE(w.Moving());
  EXPECT_EQ(s.At(1, 0), nullptr);
}

TEST(WalkerTest, BlockIsReportedOnceAfterSettlingBackToTheCentre) {
  MiniSection s({"#.wX#", "#XXX#"});
  Walker& w = *s.FirstWalker('w');
  s.Frames(2);
  // Part-way toward the block when it gets there: it must ease back before reporting.
  eng::Vec3 p = w.Owner().GetTransform().Position();
  w.Owner().GetTransform().SetPosition({p.x + 0.3f, p.y, p.z});
  w.Move(eng::Vec3::Right());
  s.Frame();
  EXPECT_TRUE(s.report.blockedBy.empty());
  EXPECT_TRUE(w.GetTrajectory().Active());
  for (int i = 0; i < 120 && s.report.blockedBy.empty(); ++i) s.Frame();
  ASSERT_EQ(s.report.blockedBy.size(), 1u);
  EXPECT_EQ(s.report.blockedBy[0], "X");
  EXPECT_FLOAT_EQ(X(w), s.Centre(2, 0).x);
  // The direction is still set, yet 30 more frames against the block add no second report.
  s.Frames(30);
  EXPECT_EQ(s.report.blockedBy.size(), 1u);
}

// Column 2 is open in row 1 and has a floor in row 2, so even a drop of one row is refused.
TEST(WalkerTest, StopBeforeFallRefusesTheGapAndReportsOnce) {
  MiniSection s({"#e..#", "#X..#", "#XXX#"});
  Walker& w = *s.FirstWalker('e');
  s.Frames(2);
  w.Move(eng::Vec3::Right());
  s.Frames(60);
  EXPECT_EQ(w.Wo->Coord, Coord(0, 1, 0));
  EXPECT_EQ(s.report.stoppedBeforeFall, 1);
  EXPECT_TRUE(s.report.blockedBy.empty());
  EXPECT_FLOAT_EQ(X(w), s.Centre(1, 0).x);
}

// Column 2 has solid floor, so it is the cracked cube under the enemy that holds it, not a gap.
// The plain walker goes from column 3 to 4, next to the wall.
TEST(WalkerTest, EnemyOnACrackedCubeNeverStepsOff) {
  MiniSection s({"#e.w.#", "#%XXX#"});
  Walker& enemy = *s.FirstWalker('e');
  Walker& plain = *s.FirstWalker('w');
  s.Frames(2);
  enemy.Move(eng::Vec3::Right());
  plain.Move(eng::Vec3::Right());
  s.Frames(60);
  EXPECT_EQ(enemy.Wo->Coord.x, 1);
  EXPECT_EQ(plain.Wo->Coord.x, 4);  // the rule is for enemies on cracked cubes only
}

TEST(WalkerTest, OnIceMovesAreIgnoredWhileSlidingAndStopDoesNotHold) {
  MiniSection s({"#w...#", "#iiiX#"});
  Walker& w = *s.FirstWalker('w');
  s.Frames(2);
  w.Move(eng::Vec3::Right());
  s.Frame();
  ASSERT_TRUE(w.Moving());
  w.Move(eng::Vec3::Left());  // ignored: it is moving on ice
  EXPECT_EQ(w.Direction, eng::Vec3::Right());
  w.Stop();  // ignored too
  EXPECT_EQ(w.Direction, eng::Vec3::Right());
  // Calling Stop before every frame does not hold the walker on ice: it still slides to column 3,
  // the last one with ice below.
  for (int i = 0; i < 120 && w.Wo->Coord.x < 3; ++i) {
    w.Stop();
    s.Frame();
  }
  EXPECT_EQ(w.Wo->Coord.x, 3);
}

TEST(WalkerTest, ParachuteGlidesOneColumnPerRowStrikingBreakablesOnTheDiagonal) {
  MiniSection s({"#w....#", "#.....#", "#..=..#", "#.....#", "#XXXXX#"});
  Walker& w = *s.FirstWalker('w');
  // The drop put it on the floor; start it gliding from the top instead.
  w.Wo->MoveCoord({0, 1, 0});
  w.Owner().GetTransform().SetPosition(s.Centre(1, 0));
  w.IsGrounded = false;
  w.AirControl = true;
  w.Direction = eng::Vec3::Right();
  std::vector<int> columns;
  for (int i = 0; i < 300 && !w.IsGrounded; ++i) {
    s.Frame();
    // A column is recorded only when it changes, so the list is the path itself. It starts with 2
    // because the walker leaves column 1 in the first frame, then passes (3, 2) and lands at (4,
    // 3).
    if (columns.empty() || columns.back() != w.Wo->Coord.x) columns.push_back(w.Wo->Coord.x);
    EXPECT_GE(w.Velocity.y, -8.0f);
  }
  EXPECT_EQ(columns, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(w.Wo->Coord, Coord(0, 4, 3));
  EXPECT_EQ(s.At(3, 2), nullptr);  // the block on the diagonal was struck and broke
  EXPECT_FLOAT_EQ(X(w), s.Centre(4, 3).x);
}

}  // namespace
}  // namespace quarn
