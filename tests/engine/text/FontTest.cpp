/*
 * Checks text measurement on a default font, on a path that cannot be loaded and on a word shaped
 * right to left. Measured strings are mostly compared with one another, so the results do not
 * depend on one font's glyph sizes; exact non-zero widths are expected only from the fallback
 * metrics.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/text/FontLibrary.hpp"

namespace eng {
namespace {

TEST(FontTest, MetricsGrowWithTextAndLines) {
  FontLibrary fonts;
  Font& font = fonts.GetDefault(32);
  ASSERT_TRUE(font.Loaded());
  const TextMetrics one = font.Measure("Tower");
  const TextMetrics longer = font.Measure("Tower of tiles");
  const TextMetrics twoLines = font.Measure("Tower\nof tiles");
  EXPECT_GT(one.width, 0);
  EXPECT_GT(one.height, 0);
  EXPECT_GT(longer.width, one.width);
  EXPECT_EQ(twoLines.lines, 2);
  EXPECT_EQ(twoLines.width, font.Measure("of tiles").width);  // the widest line
  EXPECT_EQ(twoLines.height, one.height + font.LineHeight());
  EXPECT_EQ(font.Measure("").width, 0);
  EXPECT_GT(fonts.GetDefault(64).Measure("Tower").width, one.width);
  // The same size must give the same object again, even though size 64 was asked for in between.
  EXPECT_EQ(&fonts.GetDefault(32), &font);
}

TEST(FontTest, MissingFileWarnsAndFallsBackToFixedAdvances) {
  TestLog log;
  Font font("/nonexistent/NoSuchFont.ttf", 20);
  EXPECT_FALSE(font.Loaded());
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning,
                   "Font could not be loaded; text uses fixed-advance metrics: /nonexistent/NoSuchFont.ttf"));
  EXPECT_EQ(font.Measure("abcd").width, 48);               // four code points at 0.6 of the size
  // Five bytes but three code points, so 3 x 12 = 36; counting bytes would give 60.
  EXPECT_EQ(font.Measure("\xc3\xa9t\xc3\xa9").width, 36);  // code points, not bytes
  EXPECT_GT(font.Measure("a\nb").height, font.Measure("a").height);
}

TEST(FontTest, ArabicIsShapedRightToLeft) {
  Font font(Font::DefaultPath, 32);
  ASSERT_TRUE(font.Loaded());
  const char* word = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";  // salam: four letters that join
  // Measured before direction and script are set, as the baseline for the shaped width.
  const int isolated = font.Measure(word).width;
  ASSERT_TRUE(font.SetDirection(TextDirection::RightToLeft));
  ASSERT_TRUE(font.SetScript("Arab"));
  const int shaped = font.Measure(word).width;
  EXPECT_GT(shaped, 0);
  EXPECT_NE(shaped, isolated);  // joined forms differ in width from the isolated ones
}

}  // namespace
}  // namespace eng
