/*
 * Checks the content validator from both sides: the shipped content must give no issues, and
 * deliberately broken variants must each give the issue expected of them. A broken variant is made
 * in a temporary directory by copying the shipped content and laying a small fixture directory
 * over it. A table then names, for each case, the file, part of the message and the cell that one
 * reported issue must carry. Validation needs an engine with the physics and game types
 * registered, so registration comes before each use.
 */
#include "game/world/ContentValidator.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/GameTypes.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn {
namespace {

namespace fs = std::filesystem;

// Both paths start from the source directory set by the build, so the tests do not depend on the
// working directory.
const std::string kContent = std::string(QUARN_SOURCE_DIR) + "/content";
const std::string kFixtures = std::string(QUARN_SOURCE_DIR) + "/tests/fixtures/content";

// Joins the issues one to a line for failure messages; no issues give an empty string.
std::string Describe(const std::vector<ContentIssue>& issues) {
  std::string s;
  for (const ContentIssue& i : issues) s += i.ToString() + "\n";
  return s;
}

class ContentValidatorTest : public testing::Test {
 protected:
  // Templates name component types, and a name the engine does not know is itself reported as an
  // issue, so both sets are registered before any content is read.
  ContentValidatorTest() {
    eng::RegisterPhysicsTypes(engine);
    RegisterGameTypes(engine);
  }
  // The shipped content with the fixture's files laid over it.
  std::string Broken(const std::string& fixture) {
    // This copy has no overwrite option and throws if a file is already there, so the caller must
    // remove an earlier content directory first.
    fs::copy(kContent, dir.Path() / "content", fs::copy_options::recursive);
    // The fixture mirrors the content's directory layout: a file at the same path replaces the
    // shipped one, and the rest stay as they were.
    fs::copy(kFixtures + "/" + fixture, dir.Path() / "content",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return (dir.Path() / "content").string();
  }

  // Members are destroyed in reverse order, so the log, declared first, outlives the engine.
  eng::TestLog log;
  eng::Engine engine;
  test::SaveTempDir dir;
};

TEST_F(ContentValidatorTest, ShippedContentPasses) {
  std::vector<ContentIssue> issues = ValidateContent(engine, kContent);
  EXPECT_TRUE(issues.empty()) << Describe(issues);
}

// One expected issue: name is the overlay directory under the fixtures, file is the path relative
// to the content root, and text need only be part of the message.
struct Fixture {
  const char* name;
  const char* file;
  const char* text;
  // Compared exactly with the issue's own cell. Row 0 is a real row, as in the unknown_glyph case
  // at row 0, column 5, so -1 stands for an issue tied to no cell.
  int row, column;
};

// Each fixture overlays one or two files of the shipped content with a single fault.
TEST_F(ContentValidatorTest, EachBrokenFixtureFailsWithItsProblem) {
  // A directory may appear more than once when its overlay should raise issues in several files:
  // enum_number has four entries and tutorial_width two. Each entry is copied and validated
  // separately.
  const Fixture fixtures[] = {
      {"thin_wall", "sections/W7_PushCellar.sec.json", "interior is 6 cells wide", 3, 3},
      {"missing_font", "loc/LocalizationLanguages.json",
       "Font file not found: NoSuchSans-Bold.ttf (font 'LocalFont Arabic')", -1, -1},
      {"untagged_enemy", "sections/W5_CartsHall.sec.json", "lacks the tag \"Crab\"", 2, 4},
      {"misspelt_tag", "sections/W5_CrabVault.sec.json", "must be spelt \"Crab\"", -1, -1},
      {"unknown_glyph", "sections/W9_CoinsHall.sec.json", "unknown glyph 'Z'", 0, 5},
      {"loading_order", "sections/Loading7.sec.json", "width order 5, 7, 9", -1, -1},
      {"missing_connection", "world/world.json", "\"Transition8A\" is not in TransitionDataList", -1, -1},
      {"second_width5", "world/world.json", "only the first level may have width 5", -1, -1},
      {"start_on_gift_cell", "sections/Start.sec.json", "kept free for a block", 3, 5},
      {"transition_without_camera", "sections/Transition7B.sec.json", "camera target and frame", -1, -1},
      {"two_store_cubes", "sections/Transition9A.sec.json", "3 store cubes", -1, -1},
      {"spike_in_last_row", "sections/W7_PushCellar.sec.json", "cannot be in the last row", 9, 4},
      {"direction_on_cube", "sections/W5_PigeonsCellar.sec.json", "only fireball throwers", 1, 4},
      {"hermetic_wall", "templates/TowerWall.json", "must not be hermetic", -1, -1},
      {"variant_id", "templates/halloween/Cube.json", "disagrees with the id derived from the file's path",
       -1, -1},
      {"enum_number", "characters/CharacterSable.scene.json",
       "Sable/HeroineLook.HairStyle: the bare number 5 cannot stand for a name here; write one of Bob, "
       "Braids, "
       "Bun, Long, Ponytail, Pixie",
       -1, -1},
      {"enum_number", "templates/Background.json",
       "Background/Background.Features: the bare number 1 cannot stand for a name here; write a list of "
       "names "
       "from Left, Right, Top, Bottom",
       -1, -1},
      {"enum_number", "gui/ShopView.scene.json",
       "ShopView: the layer is the bare number 13; write its name, one of Default, Digger", -1, -1},
      {"enum_number", "templates/Spike.json", "Spike/Spike.WorldObjectType: unknown name \"Spikes\"", -1, -1},
      {"end_without_hitbox", "sections/End.sec.json", "needs a FinalDragonHitBox", 9, 8},
      {"flippable_scene", "scenes/Tutorial.scene.json", "Flippable false", -1, -1},
      {"broken_template", "templates/Cart.json", "unknown component type", -1, -1},
      {"power_up_selector", "sections/PowerUpSelector.sec.json", "3 power-up cubes", -1, -1},
      {"ordinary_name", "sections/W9_StartHall.sec.json", "may not contain \"Start\"", -1, -1},
      {"flag_on_ordinary", "sections/W7_SpikesHall.sec.json", "only \"Loading\" records", -1, -1},
      {"tutorial_width", "sections/Tutorial.sec.json", "must have width 0", -1, -1},
      {"tutorial_width", "world/world.json", "Tutorial's width matches a level", -1, -1},
      {"connection_without_start", "sections/Transition7A.sec.json", "needs a start marker", -1, -1},
      {"start_cell_outside", "sections/W5_CartsHall.sec.json", "start cell lies outside", 0, 7},
      {"legend_hermetic", "sections/W9_CoinsHall.sec.json", "hermetic flag of Cube may not be changed", 1, 1},
      {"no_untagged_width5", "world/world.json", "width 5 has no ordinary section without enemy tags", -1,
       -1},
      {"missing_named_template", "world/world.json", "must name \"PushCube\"", -1, -1},
      {"scene_rows", "scenes/Start.scene.json", "Rows and Columns must equal", -1, -1},
      {"end_without_camera", "scenes/End.scene.json", "needs \"CameraTarget\"", -1, -1},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.name);
    // Clears the previous overlay, since thin_wall and spike_in_last_row, for instance, both
    // replace W7_PushCellar. On the first pass there is nothing to remove, which is not an error.
    fs::remove_all(dir.Path() / "content");
    // A new engine for each entry keeps whatever an earlier validation loaded from affecting this
    // one; its types have to be registered again.
    eng::Engine fresh;
    eng::RegisterPhysicsTypes(fresh);
    RegisterGameTypes(fresh);
    std::vector<ContentIssue> issues = ValidateContent(fresh, Broken(f.name));
    bool found = false;
    // File, text, row and column must all match within the same issue. Further issues are
    // tolerated, because one fault can break several rules.
    for (const ContentIssue& i : issues)
      found |= i.File == f.file && i.Text.find(f.text) != std::string::npos && i.Row == f.row &&
               i.Column == f.column;
    // A non-fatal check, so the remaining entries still run; the message lists all the issues
    // found, which shows whether only the wording or the cell differs.
    EXPECT_TRUE(found) << "expected " << f.file << " row " << f.row << " column " << f.column << ": "
                       << f.text << "\ngot:\n"
                       << Describe(issues);
  }
}

}  // namespace
}  // namespace quarn
