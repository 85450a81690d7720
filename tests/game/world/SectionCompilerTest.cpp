/*
 * Runs small JSON sections through the section compiler and compares the resulting record, or the
 * reported problems, with hand-worked values. A shared legend maps glyphs to templates, and a
 * lookup callback stands in for the template store, so no asset has to be loaded. One rich section
 * covers the successful path from grid, local legend and cell patches to the cube list, and a
 * second covers camera rectangles. A table of broken inputs then covers the error path, where
 * problems are appended to a vector that the caller passes in. JSON cells are written column
 * first, while issues carry the row first.
 */
#include "engine/base/Json.hpp"
#include "game/world/SectionCompiler.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using eng::Json;

// The last member is the default direction, which only '>' sets here. Digits are left out because
// they belong to a section's own legend.
Legend TestLegend() {
  Legend l;
  l['#'] = {"TowerWall", {}, {}, {}, false, {}};
  l['='] = {"Cube", {}, {}, {}, false, {}};
  l['X'] = {"UnbreakableCube", {}, {}, {}, false, {}};
  l['c'] = {"CoinCube", {}, {}, {}, false, {}};
  l['w'] = {"WarriorPig", {}, {}, {}, false, {}};
  l['p'] = {"Pigeon", {}, {}, {}, false, {}};
  l['>'] = {"FireballThrower", {}, {}, {}, false, {1, 0, 0}};
  l['!'] = {"Spike", {}, {}, {}, true, {}};
  return l;
}

// The callback answers nullopt for "Missing" alone, which is how the missing-template case is
// provoked; other names resolve. Hermetic is set for just three names, so a cube that has it must
// have got it from this lookup.
SectionCompiler TestCompiler() {
  return SectionCompiler(TestLegend(), [](const std::string& name) -> std::optional<TemplateFlags> {
    if (name == "Missing") return std::nullopt;
    TemplateFlags f;
    f.Hermetic = name == "Cube" || name == "UnbreakableCube" || name == "FireballThrower";
    return f;
  });
}

// Rows are 11 characters wide: two walls on either side of the 7 cells that "width" declares.
// Moving a glyph shifts the coordinates that the patches and the expectations rely on.
Json PigHall() {
  return Json::parse(R"({
    "name": "W7_PigHall", "list": "SectionDataList", "width": 7, "weight": 2.5, "tags": ["WarriorPig", "Pigeons"],
    "flippable": true,
    "randomizer": { "first": false, "mid": true, "last": true, "allowLastUnbreakables": false, "fillLast": true },
    "enemies": { "templates": ["WarriorPig"], "cells": [[2,4],[8,4]], "count": 1 },
    "legend": { "1": { "template": "UnbreakableCube", "outLeft": true }, "2": { "template": "UnbreakableCube", "outRight": true } },
    "grid": [
      "##.......##",
      "##...w...##",
      "##1=====2##",
      "##.......##",
      "##.p..>@.##",
      "##==X.X==##",
      "##.......##",
      "##..c....##",
      "##.......##"
    ],
    "cells": [
      { "at": [3,2], "alt": "a" }, { "at": [7,2], "alt": "a", "inactiveAlt": true },
      { "at": [5,1], "startCells": [[3,1],[7,1]] },
      { "at": [4,7], "likelihood": 0.25 }
    ]
  })");
}

TEST(SectionCompilerTest, CompilesGridLegendAndPatchesIntoTheRecord) {
  std::vector<ContentIssue> issues;
  auto c = TestCompiler().Compile(PigHall(), "sections/W7_PigHall.sec.json", issues);
  ASSERT_TRUE(c.has_value());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(issues.empty()) << issues.front().ToString();
  const SectionData& d = c->Data;
  EXPECT_EQ(d.Name, "W7_PigHall");
  EXPECT_EQ(d.Rows, 9);
  EXPECT_EQ(d.Columns, 11);
  EXPECT_EQ(d.Width, 7);
  EXPECT_FLOAT_EQ(d.Weight, 2.5f);
  EXPECT_TRUE(d.Flippable);
  // Neither this setting nor the background is in the JSON, so both lines pin defaults.
  EXPECT_FALSE(d.ShowGizmos);
  EXPECT_EQ(d.Background, "Background");

  // Row-major order, walls included: cube 0 is (0,0), the pig is the first cube of row 1 after its walls.
  EXPECT_EQ(d.Cubes[0].CubeTemplate, "TowerWall");
  // The leading -1 takes the place of a section index; the other two numbers are column and row.
  EXPECT_EQ(d.Cubes[0].Coord, (Coord{-1, 0, 0}));
  // The comparison is strict, so it also rules out two cubes in one cell.
  for (size_t i = 1; i < d.Cubes.size(); ++i) {
    const Coord& a = d.Cubes[i - 1].Coord;
    const Coord& b = d.Cubes[i].Coord;
    EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x < b.x)) << i;
  }
  // CubeAt takes column then row and gives an index into Cubes, or -1 where there is no cube, so
  // the result is checked before it is used as an index.
  int pig = c->CubeAt(5, 1);
  ASSERT_GE(pig, 0);
  EXPECT_EQ(d.Cubes[pig].CubeTemplate, "WarriorPig");
  EXPECT_TRUE(d.Cubes[pig].HasRandomizeStartPositionScript);
  EXPECT_EQ(d.Cubes[pig].RandomizeStartPositionPossibleCoords, (std::vector<Coord>{{-1, 3, 1}, {-1, 7, 1}}));

  // Local legend overrides the template default; the template default supplies the rest.
  const Cube& left = d.Cubes[c->CubeAt(2, 2)];
  EXPECT_EQ(left.CubeTemplate, "UnbreakableCube");
  EXPECT_TRUE(left.Outleft);
  EXPECT_FALSE(left.Outright);
  EXPECT_TRUE(left.Hermetic);
  EXPECT_TRUE(d.Cubes[c->CubeAt(8, 2)].Outright);

  // Pair: the earlier cube points at the later one and takes inactiveAlt from either entry.
  int a = c->CubeAt(3, 2), b = c->CubeAt(7, 2);
  // Both cells are in row 2, so column 3 comes first and holds the link. The flag was written on
  // the entry for column 7, yet it lands here; the later cube keeps -1, so the link runs one way.
  EXPECT_EQ(d.Cubes[a].AlternativeIndex, b);
  EXPECT_TRUE(d.Cubes[a].InactiveAlternative);
  EXPECT_EQ(d.Cubes[b].AlternativeIndex, -1);

  const Cube& coin = d.Cubes[c->CubeAt(4, 7)];
  EXPECT_TRUE(coin.HasCubeRandomizeActiveScript);
  EXPECT_FLOAT_EQ(coin.Likelihood, 0.25f);
  EXPECT_EQ(d.Cubes[c->CubeAt(6, 4)].Direction, (eng::Vec3{1, 0, 0}));
  EXPECT_EQ(d.Cubes[c->CubeAt(3, 4)].Direction, (eng::Vec3{0, 0, 0}));

  // The start marker is no cube; its position is the cell centre.
  EXPECT_EQ(c->CubeAt(7, 4), -1);
  // Rows count downwards while world y goes up: column 7, row 4 gives x = 7 + 0.5 and y = -(4 +
  // 0.5).
  EXPECT_EQ(d.StartPosition, (eng::Vec3{7.5f, -4.5f, 0}));

  EXPECT_TRUE(d.HasSectionRandomizerScript);
  EXPECT_FALSE(d.RandomizeFirst);
  EXPECT_TRUE(d.RandomizeMid);
  EXPECT_TRUE(d.RandomizeLast);
  EXPECT_FALSE(d.AllowLastUnbreakables);
  EXPECT_TRUE(d.FillLast);
  EXPECT_TRUE(d.HasRandomizeEnemiesScript);
  EXPECT_EQ(d.Enemies, std::vector<std::string>{"WarriorPig"});
  // The listed cells [2,4] and [8,4] keep their order and gain the same -1 prefix as cubes.
  EXPECT_EQ(d.Positions, (std::vector<Coord>{{-1, 2, 4}, {-1, 8, 4}}));
  EXPECT_EQ(d.Count, 1);
}

// Rectangles are left, top, width, height in cells. The target's centre is (11/2, -5/2), though
// the grid has just one row, so the rectangle is not clipped to it.
TEST(SectionCompilerTest, CameraRectanglesBecomeTargetAndChildFrame) {
  Json j =
      Json::parse(R"({"name": "Transition7A", "list": "TransitionDataList", "width": 7, "isTransition": true,
    "camera": {"target": [0,0,11,5], "frame": [1,2,4,2]}, "grid": ["##.......##"]})");
  std::vector<ContentIssue> issues;
  auto c = TestCompiler().Compile(j, "t.sec.json", issues);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Data.CameraTarget, (eng::Vec3{5.5f, -2.5f, 0}));
  EXPECT_EQ(c->Data.CameraTargetBoxColliderSize, (eng::Vec3{11, 5, 1}));
  // The frame is stored relative to the target: its centre is (1 + 4/2, -(2 + 2/2)) = (3, -3), and
  // subtracting (5.5, -2.5) leaves (-2.5, -0.5).
  EXPECT_EQ(c->Data.Frame, (eng::Vec3{3 - 5.5f, -3 + 2.5f, 0}));
  EXPECT_EQ(c->Data.FrameBoxColliderSize, (eng::Vec3{4, 2, 1}));
  EXPECT_EQ(c->Data.FrameScale, (eng::Vec3{1, 1, 1}));
}

// The text is a fragment of the expected message, and -1 for both row and column marks a problem
// that belongs to the file as a whole.
struct BrokenCase {
  const char* label;
  const char* json;
  const char* text;
  int row, column;
};

TEST(SectionCompilerTest, ReportsEachProblemWithItsCell) {
  // Positions show which cell gets the blame: a ragged row is reported at its column 0, and a
  // repeated start marker at the second '@', column 3. The empty "randomizer" object still counts
  // as present.
  const BrokenCase cases[] = {
      {"unknown glyph", R"({"name":"A","list":"SectionDataList","grid":["#..Z..#"]})", "unknown glyph 'Z'", 0,
       3},
      {"missing template",
       R"({"name":"A","list":"SectionDataList","legend":{"1":{"template":"Missing"}},"grid":["#.","#1"]})",
       "missing template", 1, 1},
      {"ragged row", R"({"name":"A","list":"SectionDataList","grid":["#..#","#.#"]})", "row has 3 cells", 1,
       0},
      {"patch on empty cell",
       R"({"name":"A","list":"SectionDataList","grid":["#..#"],"cells":[{"at":[1,0],"likelihood":0.5}]})",
       "without a glyph", 0, 1},
      {"lonely alternative",
       R"({"name":"A","list":"SectionDataList","grid":["#==#"],"cells":[{"at":[2,0],"alt":"q"}]})",
       "exactly two cells", 0, 2},
      {"bad direction",
       R"({"name":"A","list":"SectionDataList","grid":["#>=#"],"cells":[{"at":[1,0],"dir":"sideways"}]})",
       "bad \"dir\"", 0, 1},
      {"two start markers", R"({"name":"A","list":"SectionDataList","grid":["#@.@#"]})",
       "more than one start", 0, 3},
      {"scene with randomizer",
       R"({"name":"Start","list":"TransitionDataList","scene":"s.json","randomizer":{},"grid":["#.#"]})",
       "cannot have a \"randomizer\"", -1, -1},
      {"wrong list", R"({"name":"A","list":"Elsewhere","grid":["#.#"]})", "\"list\" must be", -1, -1},
      {"non-digit local glyph",
       R"({"name":"A","list":"SectionDataList","legend":{"x":{"template":"Cube"}},"grid":["#.#"]})",
       "must be a digit", -1, -1},
  };
  for (const BrokenCase& bc : cases) {
    std::vector<ContentIssue> issues;
    // The return value is ignored because the case is judged by its issues alone. Further issues
    // are allowed, as long as one matches in text, row and column together.
    TestCompiler().Compile(Json::parse(bc.json), "f.sec.json", issues);
    // This guards the front() call below; a failure here ends the whole test, so later cases do
    // not run.
    ASSERT_FALSE(issues.empty()) << bc.label;
    bool found = false;
    for (const ContentIssue& i : issues)
      if (i.Text.find(bc.text) != std::string::npos && i.Row == bc.row && i.Column == bc.column) found = true;
    EXPECT_TRUE(found) << bc.label << ": got " << issues.front().ToString();
  }
}

TEST(SectionCompilerTest, IssueTextNamesFileRowAndColumn) {
  EXPECT_EQ((ContentIssue{"sections/A.sec.json", 3, 7, "unknown glyph 'Z'"}).ToString(),
            "sections/A.sec.json: row 3, column 7: unknown glyph 'Z'");
  // With -1 for row and column the position part is dropped, leaving file and text.
  EXPECT_EQ((ContentIssue{"world/world.json", -1, -1, "bad"}).ToString(), "world/world.json: bad");
}

}  // namespace
}  // namespace quarn
