#include <gtest/gtest.h>

#include "game/mechanics/Flyer.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

TEST(FlyerTest, FliesOverGapsWithoutFallingAndAnyObjectBlocksIt) {
  test::MiniSection s({"#....c#", "#.....#", "#XXXXX#"});
  eng::SceneObject& o = s.engine.CreateObject("Bat", s.map->TilesParent.Get());
  Flyer& f = o.Add<Flyer>();
  test::ReportingObject& wo = o.Add<test::ReportingObject>();
  wo.Report = &s.report;
  wo.Coord = {0, 1, 0};
  s.map->SetTileAt(1, 0, &wo);
  o.GetTransform().SetPosition(s.Centre(1, 0));
  f.Initialize();
  // One request flies it on until something blocks it.
  f.Move({1, 0, 0});
  s.Frames(120);
  EXPECT_EQ(wo.Coord, Coord(0, 4, 0));
  EXPECT_EQ(o.GetTransform().Position(), s.Centre(4, 0));
  // The coin stops it (a walker could have walked into it by its own rule); reported once, settled.
  EXPECT_EQ(s.report.blockedBy, (std::vector<std::string>{"c"}));
  EXPECT_EQ(s.At(1, 0), nullptr);
}

}  // namespace
}  // namespace quarn
