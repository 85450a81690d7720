/*
 * Feeds recipe documents, written as JSON text, to ArtRecipeParser::Parse and checks what reaches
 * the output list and the log. A good recipe arrives with its values converted, a broken one stays
 * in the list marked as fallback, and an entry that cannot be named adds nothing. The return value
 * counts the bad entries, or is 1 when the document itself has no recipe list. Each test creates
 * its TestLog before calling Parse, so the messages are captured there.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/art/ArtRecipeParser.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace eng {
namespace {

// The extra text goes between the name and the layers, so it must end with a comma when it is not
// empty. An empty layers text gives an empty array.
Json Recipe(const std::string& layers, const std::string& extra = "") {
  return Json::parse(R"({"name": "Thing", )" + extra + R"("layers": [)" + layers + "]}");
}

TEST(ArtRecipeParser, ReadsEveryFieldOfAGoodRecipe) {
  const Json doc = Json::parse(R"({"recipes": [{"name": "Crate", "size": [1, 2], "seed": 9, "variants": 3,
      "outline": 1.5, "banks": [0, 16], "swatches": ["Ivy"], "layers": [
      {"shape": "arc", "at": [0.1, 0.2], "r": 0.3, "from": 90, "to": 180, "width": 0.04, "fill": "#FF000080",
       "rotate": 45, "mirror": true, "repeat": 3, "step": [0.1, 0], "jitter": 0.02, "alpha": 0.5, "blend": "add",
       "variant": 2, "bank": 16},
      {"shape": "polygon", "points": [[0,0],[1,0],[0,1]], "fill": {"linear": [3, "skin"], "from": [0, 1],
       "to": [0, -1], "fade": true, "noise": {"scale": 4, "amount": 0.2, "octaves": 2}}}]}]})");
  std::vector<ArtRecipe> out;
  TestLog log;
  EXPECT_EQ(ArtRecipeParser::Parse(doc, "art/x.json", out), 0);
  ASSERT_EQ(out.size(), 1u);
  const ArtRecipe& r = out[0];
  EXPECT_EQ(r.name, "Crate");
  EXPECT_EQ(r.size, Vec2(1, 2));
  EXPECT_EQ(r.variants, 3);
  EXPECT_EQ(r.banks, (std::vector<int>{0, 16}));
  EXPECT_FALSE(r.fallback);
  ASSERT_EQ(r.layers.size(), 2u);
  const ArtLayer& arc = r.layers[0];
  EXPECT_EQ(arc.shape, ArtShape::Arc);
  // The file gives angles in degrees and the recipe holds radians: 90 becomes pi/2 here and the
  // rotation of 45 becomes pi/4.
  EXPECT_NEAR(arc.from, std::numbers::pi_v<float> / 2, 1e-5f);
  EXPECT_NEAR(arc.rotation, std::numbers::pi_v<float> / 4, 1e-5f);
  EXPECT_EQ(arc.fill.a.kind, ArtInk::Kind::Literal);
  // The last two of the eight hex digits are alpha: 80 in hex is 128.
  EXPECT_EQ(arc.fill.a.literal, (Rgba{255, 0, 0, 128}));
  EXPECT_EQ(arc.blend, ArtBlend::Add);
  EXPECT_EQ(arc.onlyVariant, 2);
  EXPECT_EQ(arc.onlyBank, 16);
  const ArtFill& f = r.layers[1].fill;
  EXPECT_EQ(f.kind, ArtFillKind::Linear);
  // A string without a leading # is kept as a name, and no colour is looked up while parsing.
  EXPECT_EQ(f.b.kind, ArtInk::Kind::Named);
  EXPECT_EQ(f.b.name, "skin");
  EXPECT_TRUE(f.fade);
  EXPECT_EQ(f.noiseOctaves, 2);
}

TEST(ArtRecipeParser, ABrokenRecipeIsLoggedAndKeptWithTheFallbackLook) {
  struct Case {
    Json recipe;
    // A fragment of the expected log line, also printed to tell which row failed.
    const char* problem;
  } cases[] = {
      {Recipe(""), "has no \"layers\""},
      {Recipe(R"({"shape": "star", "fill": 1})"), "unknown shape \"star\""},
      {Recipe(R"({"shape": "circle"})"), "layer 0 has no \"fill\""},
      {Recipe(R"({"shape": "circle", "fill": 40})"), "palette index 40"},
      {Recipe(R"({"shape": "circle", "fill": "#12345"})"), "is not a #RRGGBB"},
      {Recipe(R"({"shape": "circle", "fill": 1, "r": "big"})"), "\"r\" is not a number"},
      {Recipe(R"({"shape": "circle", "fill": 1, "repeat": 100000})"), "\"repeat\" is out of range"},
      {Recipe(R"({"shape": "triangle", "points": [[0,0],[1,1]], "fill": 1})"), "needs 3 points"},
      {Recipe(R"({"shape": "box", "size": [1], "fill": 1})"), "not a pair of numbers"},
      {Recipe(R"({"shape": "box", "fill": 1, "colour": 2})"), "unknown key \"colour\""},
      {Recipe(R"({"shape": "box", "fill": {"linear": [1, 2], "from": [0, 0], "to": [0, 0]}})"),
       "ends coincide"},
      {Recipe(R"({"shape": "box", "fill": 1})", R"("size": [9, 1], )"), "within (0, 4]"},
      {Recipe(R"({"shape": "box", "fill": 1})", R"("size": [1, 2], "rotations": true, )"), "must be square"},
      {Recipe(R"({"shape": "box", "fill": 1, "blend": "multiply"})"), "\"blend\""},
  };
  // Log and output are new for each row, so the counts below belong to one recipe.
  for (const Case& c : cases) {
    TestLog log;
    std::vector<ArtRecipe> out;
    const Json doc{{"recipes", Json::array({c.recipe})}};
    EXPECT_EQ(ArtRecipeParser::Parse(doc, "art/bad.json", out), 1) << c.problem;
    ASSERT_EQ(out.size(), 1u) << c.problem;
    EXPECT_EQ(out[0].name, "Thing");
    EXPECT_TRUE(out[0].fallback) << c.problem;
    // Holds even for the first row, whose own layer list is empty, so the fallback must bring
    // layers of its own.
    EXPECT_FALSE(out[0].layers.empty());
    // One line per broken recipe. The assert also guards the index 0 used below.
    ASSERT_EQ(log.Entries().size(), 1u) << c.problem;
    const std::string& line = log.Entries()[0].text;
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_NE(line.find("art/bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find("\"Thing\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    EXPECT_NE(line.find("fallback sprite"), std::string::npos) << line;
  }
}

TEST(ArtRecipeParser, UnnamedRecipesAndBadDocumentsAddNothing) {
  TestLog log;
  std::vector<ArtRecipe> out;
  // Two bad entries, one without a name and one that is not an object, give 2.
  EXPECT_EQ(ArtRecipeParser::Parse(Json::parse(R"({"recipes": [{"layers": []}, 7]})"), "a.json", out), 2);
  EXPECT_EQ(ArtRecipeParser::Parse(Json::parse(R"([1, 2])"), "b.json", out), 1);
  EXPECT_TRUE(out.empty());
  // Two lines come from a.json and one from b.json, which is why index 2 is the one checked for
  // b.json.
  ASSERT_EQ(log.Entries().size(), 3u);
  EXPECT_NE(log.Entries()[2].text.find("b.json: no \"recipes\" list"), std::string::npos);
}

}  // namespace
}  // namespace eng
