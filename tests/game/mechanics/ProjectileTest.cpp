/*
 * Launches projectiles as grid occupants and checks when they change cells, what stops them and
 * where they come to rest. Launch enters the object in the grid and links it to the projectile
 * before Move starts the flight; Move takes acceleration first and velocity second.
 */
#include <gtest/gtest.h>

#include "game/mechanics/Projectile.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

// A projectile occupant in a section; its world object records what it reaches.
Projectile& Launch(MiniSection& s, int x, int y) {
  eng::SceneObject& o = s.engine.CreateObject("Arrow", s.map->TilesParent.Get());
  Projectile& p = o.Add<Projectile>();
  test::ReportingObject& wo = o.Add<test::ReportingObject>();
  wo.Report = &s.report;
  wo.Coord = {0, x, y};
  s.map->SetTileAt(x, y, &wo);
  o.GetTransform().SetPosition(s.Centre(x, y));
  p.Wo = &wo;
  return p;
}

TEST(ProjectileTest, AxisFlightChangesCellsUntilItReachesSomething) {
  MiniSection s({"#.....X#"});
  Projectile& p = Launch(s, 1, 0);
  p.Move({}, {6, 0, 0});
  // Two seconds at 6 units a second could carry it 12 units, so the block in column 6 and not the
  // time limit ends the flight.
  s.Frames(120);
  EXPECT_FALSE(p.Moving());
  EXPECT_EQ(p.Wo->Coord, Coord(0, 5, 0));
  EXPECT_EQ(s.At(5, 0), p.Wo.Get());
  EXPECT_EQ(s.At(1, 0), nullptr);
  EXPECT_EQ(p.Owner().GetTransform().Position(), s.Centre(5, 0));
  EXPECT_EQ(s.report.blockedBy, (std::vector<std::string>{"X"}));
}

TEST(ProjectileTest, AccelerationIsCappedAndDiagonalFlightNeverChangesCell) {
  MiniSection s({"#....#", "#....#", "#....#"});
  Projectile& down = Launch(s, 1, 0);
  down.MaxVelocityMagnitude = 3;
  down.Move({0, -100, 0}, {});
  // Three frames of this acceleration would give 100 x 3 / 60 = 5, above the limit of 3.
  s.Frames(3);
  EXPECT_FLOAT_EQ(down.Velocity().Length(), 3);

  Projectile& diagonal = Launch(s, 3, 1);
  diagonal.Move({}, {2, -2, 0});
  s.Frames(60);
  EXPECT_EQ(diagonal.Wo->Coord, Coord(0, 3, 1));
  EXPECT_EQ(s.At(3, 1), diagonal.Wo.Get());
  EXPECT_TRUE(s.report.blockedBy.empty());  // it never offered its own cell to itself
}

TEST(ProjectileTest, LeavingTheGridStops) {
  MiniSection s({"....."});
  Projectile& p = Launch(s, 4, 0);
  p.Move({}, {5, 0, 0});
  // One frame is enough to be stopped at the edge, and the exact centre shows that no part of that
  // step is kept.
  s.Frame();
  EXPECT_FALSE(p.Moving());
  EXPECT_EQ(p.Owner().GetTransform().Position(), s.Centre(4, 0));
}

}  // namespace
}  // namespace quarn
