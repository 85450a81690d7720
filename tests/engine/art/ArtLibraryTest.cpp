/*
 * Builds the sprite library from the real art folder and measures the resulting pixels, so that a
 * recipe which breaks, looks like another or sinks into the background fails a test. One suite
 * shares a single engine and library, filled once and then read by the tests; helpers reduce an
 * image to brightness values or coverage, which are compared with fixed limits. The last tests use
 * small libraries of their own to check the fallback sprite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/art/ArtLibrary.hpp"
#include "engine/art/SpriteRasterizer.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {
namespace {

// The game's own art folder, built once for the whole suite (rasterising it is the slow part).
class ContentArt : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new Engine(EngineConfig{});
    art_ = new ArtLibrary();
    // Collects messages from here to the end of the function, so the count covers loading and
    // building. It is checked later in a test, where a failure can be reported.
    TestLog log;
    art_->Load(engine_->Assets(), "art");
    art_->Build();
    problems_ = log.Count(LogLevel::Error) + log.Count(LogLevel::Warning);
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the library was loaded through the engine's assets, so it goes
    // first.
    delete art_;
    delete engine_;
  }
  static Engine* engine_;
  static ArtLibrary* art_;
  static int problems_;
};
Engine* ContentArt::engine_ = nullptr;
ArtLibrary* ContentArt::art_ = nullptr;
int ContentArt::problems_ = 0;

// Luminance with the background taken as black, so shape and brightness count but hue alone does not.
std::vector<float> Luma(const RgbaImage& img) {
  std::vector<float> out;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgba c = img.At(x, y);
      // Alpha scales the result, as if drawn over black: white at alpha 128 gives 128, and a clear
      // pixel gives 0 whatever colour it stores.
      out.push_back((0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * c.a / 255.0f);
    }
  return out;
}

TEST_F(ContentArt, EveryTileKindOfTheLegendHasItsOwnReadableSpriteInBothTowers) {
  EXPECT_EQ(problems_, 0);
  const Json* legend = engine_->Assets().Data("world/legend.json");
  ASSERT_NE(legend, nullptr);
  std::set<std::string> kinds;
  for (const auto& [glyph, entry] : legend->items())
    if (entry.is_object() && entry.contains("template")) kinds.insert(entry["template"].get<std::string>());
  kinds.erase("FinalDragonHitBox");  // invisible: the final dragon is drawn over these cells
  // Guards the loops below, which would pass without checking anything if the legend yielded no
  // kinds.
  ASSERT_GE(kinds.size(), 25u);
  std::vector<std::pair<std::string, std::vector<float>>> lumas;
  for (const std::string& kind : kinds) {
    for (int bank : {0, 16}) {
      // Both banks must have a sprite, and a real one: the fallback is marked and does not count
      // as art.
      const int id = art_->Find(kind, 0, bank);
      ASSERT_GE(id, 0) << kind << " bank " << bank;
      EXPECT_FALSE(art_->Sprite(id).fallback) << kind;
    }
    RgbaImage img;
    art_->CopySprite(art_->Find(kind, 0, 0), img);
    ASSERT_EQ(img.width, 64) << kind;
    lumas.emplace_back(kind, Luma(img));
  }
  // Different kinds differ in brightness and shape, not in hue alone: compare their luminance pictures.
  for (size_t i = 0; i < lumas.size(); ++i)
    for (size_t j = i + 1; j < lumas.size(); ++j) {
      // Mean absolute difference per pixel, on a scale from 0 to 255. Each pair is compared once,
      // as j starts after i.
      double diff = 0;
      for (size_t k = 0; k < lumas[i].second.size(); ++k)
        diff += std::abs(lumas[i].second[k] - lumas[j].second[k]);
      diff /= double(lumas[i].second.size());
      EXPECT_GT(diff, 8.0) << lumas[i].first << " and " << lumas[j].first << " look alike";
    }
}

TEST_F(ContentArt, TheHeroineAndTheEnemiesAreComplete) {
  for (const char* piece : {"Heroine.Head", "Heroine.Hair", "Heroine.Crown", "Heroine.Dress", "Heroine.Arm",
                            "Heroine.Leg", "Heroine.Hammer"})
    for (const char* who : {"Ivy", "Marigold", "Sable", "Lark", "Opal", "Wren"})
      EXPECT_GE(art_->Find(piece, 0, 0, who), 0) << piece << " " << who;
  EXPECT_EQ(art_->VariantCount("Heroine.Hair"), 6);
  for (const char* enemy : {"WarriorPig", "WildPig", "Crab", "BabyDragon", "Spider"})
    EXPECT_GE(art_->Find(enemy, 0, 16), 0) << enemy;
  // Three middles of the breakable block, all different.
  std::set<uint64_t> middles;
  // The set drops equal hashes, so a size of 3 means that no two variants came out the same.
  for (int v = 0; v < 3; ++v) {
    RgbaImage img;
    art_->CopySprite(art_->Find("Cube", v), img);
    middles.insert(img.Hash());
  }
  EXPECT_EQ(middles.size(), 3u);
  for (const char* part : {"Cube.Side", "Cube.Joint", "Cube.Ornament"})
    EXPECT_EQ(art_->VariantCount(part), 4);
}

TEST_F(ContentArt, SpritesSitInsideTheirPagesAndMatchAFreshRasterisation) {
  for (int i = 0; i < art_->SpriteCount(); ++i) {
    const ArtSprite& s = art_->Sprite(i);
    ASSERT_GE(s.page, 0);
    ASSERT_LT(s.page, art_->PageCount());
    EXPECT_GE(s.rect.x, 0);
    EXPECT_GE(s.rect.y, 0);
    // The right and bottom edges are exclusive, so a sprite may end exactly at the page size.
    EXPECT_LE(s.rect.x + s.rect.w, ArtLibrary::kPageSize);
    EXPECT_LE(s.rect.y + s.rect.h, ArtLibrary::kPageSize);
  }
  const int id = art_->Find("WarriorPig", 0, 16);
  RgbaImage packed, fresh;
  art_->CopySprite(id, packed);
  SpriteRasterizer raster(art_->Palette());
  // Draws the same recipe alone, with the variant and bank that Find was given above. Equal hashes
  // mean that packing changed no pixel.
  raster.Rasterize(*art_->FindRecipe("WarriorPig"), ArtBuild{0, 16, ""}, fresh);
  EXPECT_EQ(packed.Hash(), fresh.Hash());
}

// Hashes are compared page by page, so both the drawing and the placement of the sprites have to
// be repeatable.
TEST_F(ContentArt, BuildingAgainGivesTheSamePages) {
  ArtLibrary again;
  again.Load(engine_->Assets(), "art");
  again.Build();
  ASSERT_EQ(again.PageCount(), art_->PageCount());
  for (int p = 0; p < again.PageCount(); ++p) EXPECT_EQ(again.Page(p).Hash(), art_->Page(p).Hash());
}

// Relative luminance (sRGB) of the median of a sprite's opaque pixels: the colour most of it shows.
double Luminance(const RgbaImage& img) {
  // Undoes the sRGB curve, since the weights below apply to linear light. Small values take the
  // straight part, the rest the power part.
  auto lin = [](double v) {
    v /= 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  std::vector<double> values;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (const Rgba c = img.At(x, y); c.a > 200)
        values.push_back(0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b));
  // An image without opaque pixels has no middle value to read.
  if (values.empty()) return 0;
  // Puts just the middle element in its sorted place, which is all a median needs. With an even
  // count it takes the upper of the two middle values, such as index 2 of 4.
  std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
  return values[values.size() / 2];
}

TEST_F(ContentArt, ForegroundSpritesStandOutFromTheWallBehindThem) {
  RgbaImage back;
  art_->CopySprite(art_->Find("Wall", 0, 0), back);
  const double wall = Luminance(back);
  for (const char* kind : {"Cube",
                           "UnbreakableCube",
                           "CrackedCube",
                           "PushCube",
                           "TreasureCube",
                           "CoinCube",
                           "Spike",
                           "FallingSpikeCube",
                           "FireballThrower",
                           "ThwompCube",
                           "SmashCube",
                           "SquashFollowCube",
                           "MovingCube",
                           "BarsCube",
                           "Cart",
                           "Pigeon",
                           "StoreCube",
                           "PowerUpCube",
                           "GiftCube",
                           "WatchAdCube",
                           "WarriorPig",
                           "WildPig",
                           "Crab",
                           "BabyDragon",
                           "Heroine.Dress"}) {  // the spider is black: its violet rim carries it
    RgbaImage img;
    // The heroine's pieces are looked up for one character; the other kinds take an empty name.
    const int id = art_->Find(kind, 0, 0, std::string_view(kind).starts_with("Heroine") ? "Ivy" : "");
    ASSERT_GE(id, 0) << kind;
    art_->CopySprite(id, img);
    // The contrast ratio of two luminances, with the sprite on top, so it has to be the lighter
    // one. Over a wall of 0.05 the limit of 3 asks for at least 0.25, as 0.30 / 0.10 = 3.
    const double contrast = (Luminance(img) + 0.05) / (wall + 0.05);
    EXPECT_GE(contrast, 3.0) << kind;
  }
}

// The share of a sprite's texels that are (nearly) opaque.
double Solid(const RgbaImage& img) {
  size_t n = 0;
  // Pixels are four bytes each with alpha last, so the walk starts at byte 3 and moves on by 4.
  for (size_t i = 3; i < img.pixels.size(); i += 4) n += img.pixels[i] > 200;
  return double(n) / double(img.width * img.height);
}

TEST_F(ContentArt, SolidBlocksFillTheirCellAndLooseThingsAreSmallerWithAContactShadow) {
  for (const char* solid :
       {"Cube", "UnbreakableCube", "CrackedCube", "PushCube", "TreasureCube", "FallingSpikeCube",
        "FireballThrower", "ThwompCube", "SmashCube", "SquashFollowCube", "MovingCube", "BarsCube",
        "StoreCube", "PowerUpCube", "GiftCube", "WatchAdCube"}) {
    RgbaImage img;
    art_->CopySprite(art_->Find(solid), img);
    EXPECT_GE(Solid(img), 0.9) << solid;
  }
  for (const char* loose : {"CoinCube", "Cart", "Pigeon", "WarriorPig", "WildPig", "Crab", "Chicken"}) {
    RgbaImage img;
    art_->CopySprite(art_->Find(loose), img);
    EXPECT_LE(Solid(img), 0.6) << loose;
    // The shadow: dark, see-through texels along the bottom, under the middle.
    int shadow = 0;
    // Five rows just above the bottom one and eight columns around the middle. In a 64 x 64 sprite
    // that is y from 58 to 62 and x from 28 to 35.
    for (int y = img.height - 6; y < img.height - 1; ++y)
      for (int x = img.width / 2 - 4; x < img.width / 2 + 4; ++x) {
        const Rgba c = img.At(x, y);
        // The alpha range leaves out both empty texels and the solid body, so a dark outline is
        // not taken for a shadow.
        shadow += c.a > 20 && c.a < 200 && c.r < 80 && c.g < 80 && c.b < 80;
      }
    EXPECT_GT(shadow, 0) << loose;
  }
}

TEST(ArtLibrary, BrokenAndUnknownRecipesDrawTheFallback) {
  TestLog log;
  ArtLibrary art;
  art.AddRecipes(Json::parse(R"({"recipes": [
      {"name": "Good", "layers": [{"shape": "circle", "fill": 3}]},
      {"name": "Bad", "layers": [{"shape": "circle", "fill": "#nothex"}]},
      {"name": "Huge", "size": [4, 4], "layers": [{"shape": "circle", "fill": 3}]}]})"),
                 "art/mixed.json");
  // The bad colour spoils one recipe and not the whole file: the recipe keeps its name but is
  // drawn as the fallback, while its neighbours build normally.
  EXPECT_EQ(art.Problems(), 1);
  art.Build();
  ASSERT_GE(art.Find("Good"), 0);
  ASSERT_GE(art.Find("Bad"), 0);
  EXPECT_FALSE(art.Sprite(art.Find("Good")).fallback);
  EXPECT_TRUE(art.Sprite(art.Find("Bad")).fallback);
  EXPECT_TRUE(art.Sprite(0).fallback);
  // Find reports a missing name with -1, whereas FindOrFallback turns it into 0, the index of the
  // fallback sprite.
  EXPECT_EQ(art.Find("Nothing"), -1);
  EXPECT_EQ(art.FindOrFallback("Nothing"), 0);
  EXPECT_EQ(art.Find("Good", 1), -1);  // one variant only
  // A 4 x 4 sprite (256 texels a side) still fits a page.
  EXPECT_FALSE(art.Sprite(art.Find("Huge")).fallback);
  EXPECT_EQ(art.Sprite(art.Find("Huge")).rect.w, 256);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(ArtLibrary, AMissingFolderLeavesOnlyTheFallback) {
  EngineConfig cfg;
  cfg.contentDir = testing::TempDir() + "/no-such-content";
  Engine engine(cfg);
  // Created after the engine, so the count holds what loading and building the library logs.
  TestLog log;
  ArtLibrary art;
  art.Load(engine.Assets(), "art");
  art.Build();
  EXPECT_EQ(art.SpriteCount(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // the palette
}

}  // namespace
}  // namespace eng
