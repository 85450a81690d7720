#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/text/FontRegistry.hpp"
#include "engine/text/TextLayouter.hpp"

namespace eng {
namespace {

// Arabic words, spelt out so the source stays ASCII.
const std::string Salam = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";                          // four letters
const std::string Level = "\xd8\xa7\xd9\x84\xd9\x85\xd8\xb3\xd8\xaa\xd9\x88\xd9\x89";  // "the level"
const std::string Tower = "\xd8\xa7\xd9\x84\xd8\xa8\xd8\xb1\xd8\xac";                  // "the tower"

// The engine's text with the content's fonts, and a software picture to draw into.
class TextLayoutTest : public testing::Test {
 protected:
  TextStyle Style(const char* language, float size = 32) {
    TextStyle s;
    s.font = engine.Fonts().ForLanguage(language);
    s.size = size;
    return s;
  }
  const TextLayout& Lay(const std::string& text, const TextStyle& style) {
    return engine.Text().Layout(text, style);
  }

  // The x of the first glyph standing for the byte at `offset`.
  static float XOf(const TextLayout& l, size_t offset) {
    for (const ShapedGlyph& g : l.Glyphs())
      if (g.cluster == offset) return g.x;
    ADD_FAILURE() << "no glyph for byte " << offset;
    return 0;
  }

  Engine engine;
};

TEST_F(TextLayoutTest, EveryLanguageDrawsExactlyTheInkItMeasures) {
  struct Case {
    const char* language;
    std::string text;
    TextAlign align;
    float outline, wrap;
  };
  const std::vector<Case> cases{
      {"English", "Tap to play", TextAlign::Center, 0, 0},
      {"English", "Leave no enemy standing in 12 levels", TextAlign::Left, 2, 200},
      {"Spanish", "\xc2\xa1Ni\xc3\xb1o, pulsa para jugar!", TextAlign::Right, 0, 0},
      {"Arabic", Salam + " " + Level + " 12", TextAlign::Center, 0, 0},
      {"Arabic", Level + " 12 Quarn " + Tower + " " + Salam, TextAlign::Right, 3, 180},
  };
  auto out = SdlRenderer::CreateOffscreen(540, 960, engine.Text());
  ASSERT_NE(out, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style = Style(c.language);
    style.align = c.align;
    style.outline = c.outline;
    style.outlineColor = {255, 0, 0, 255};
    style.wrapWidth = c.wrap;
    TextLayout measured;
    engine.Text().LayoutInto(c.text, style, 1.0f, measured);
    ASSERT_FALSE(measured.UsedFallbackMetrics());
    ASSERT_GT(measured.InkBounds().width, 0);
    EXPECT_GE(measured.Lines().size(), c.wrap > 0 ? 2u : 1u);

    // A pixel camera: one unit is one pixel, y up, origin at the picture's centre.
    DrawList list;
    const int v = list.AddView(OrthoView{{0, 0}, 480.0f, 0.0f, 0, 0, 540, 960, true, {0, 0, 0, 255}});
    const float anchorX = c.align == TextAlign::Left ? -250.0f : c.align == TextAlign::Center ? 0.0f : 250.0f;
    list.Text(v, c.text, {anchorX, 20}, style);
    out->Render(list);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(out->ReadPixels(px, w, h));
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (px[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFF)
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // The anchor is 460 pixels from the top.
    const TextBox& ink = measured.InkBounds();
    const int ax = 270 + int(anchorX);
    EXPECT_EQ(x0, ax + int(ink.x));
    EXPECT_EQ(y0, 460 + int(ink.y));
    EXPECT_EQ(x1 + 1, ax + int(ink.Right()));
    EXPECT_EQ(y1 + 1, 460 + int(ink.Bottom()));
    EXPECT_EQ(engine.Text().Layout(c.text, style).Bounds(), measured.Bounds());
  }
}

TEST_F(TextLayoutTest, ArabicLettersJoinAndRunRightToLeft) {
  const TextLayout& word = Lay(Salam, Style("Arabic"));
  ASSERT_EQ(word.Runs().size(), 1u);
  EXPECT_TRUE(word.Runs()[0].rightToLeft);
  EXPECT_EQ(word.Runs()[0].script, ScriptTag("Arab"));
  EXPECT_LT(word.Glyphs().size(), 4u);  // lam and alef make one ligature
  // Seen joins lam, lam and alef join as one; alef never joins what follows, so meem stays alone.
  for (const auto& [letter, joined] :
       std::vector<std::pair<size_t, bool>>{{0, true}, {2, true}, {6, false}}) {
    const TextLayout& alone = Lay(Salam.substr(letter, 2), Style("Arabic"));
    ASSERT_EQ(alone.Glyphs().size(), 1u);
    const uint32_t isolated = alone.Glyphs()[0].glyph;
    const auto g = std::find_if(word.Glyphs().begin(), word.Glyphs().end(),
                                [&](const ShapedGlyph& sg) { return sg.cluster == letter; });
    ASSERT_NE(g, word.Glyphs().end());
    EXPECT_EQ(g->glyph != isolated, joined) << "letter at byte " << letter;
  }
  // The first letter is the rightmost.
  for (const ShapedGlyph& g : word.Glyphs()) EXPECT_LE(g.x, XOf(word, 0));
}

TEST_F(TextLayoutTest, NumbersAndLatinWordsKeepTheirOrderInsideArabic) {
  // Logical: LEVEL 12 Quarn TOWER. Read right to left, so on screen: TOWER Quarn 12 LEVEL.
  const std::string text = Level + " 12 Quarn " + Tower;
  const size_t one = Level.size() + 1, two = one + 1, q = one + 3, n = q + 4, tower = n + 2;
  for (TextDirection direction : {TextDirection::Auto, TextDirection::RightToLeft}) {
    TextStyle style = Style("Arabic");
    style.direction = direction;
    const TextLayout& l = Lay(text, style);
    EXPECT_LT(XOf(l, tower), XOf(l, q));
    EXPECT_LT(XOf(l, q), XOf(l, n));  // "Quarn" left to right
    EXPECT_LT(XOf(l, n), XOf(l, one));
    EXPECT_LT(XOf(l, one), XOf(l, two));  // "12" left to right
    EXPECT_LT(XOf(l, two), XOf(l, 0));
    // The Latin word comes from the fallback face: the Arabic face has no Latin letters.
    const auto latin = std::find_if(l.Runs().begin(), l.Runs().end(),
                                    [&](const GlyphRun& r) { return r.textStart <= q && q < r.textEnd; });
    ASSERT_NE(latin, l.Runs().end());
    EXPECT_FALSE(latin->rightToLeft);
    EXPECT_EQ(latin->face, 1);
  }
  // Forced left to right the sentence reads from the left: "12 LEVEL Quarn TOWER" (the number after
  // an Arabic word is an Arabic number and stays with it), each piece in its own direction.
  TextStyle ltr = Style("Arabic");
  ltr.direction = TextDirection::LeftToRight;
  const TextLayout& l = Lay(text, ltr);
  EXPECT_LT(XOf(l, one), XOf(l, two));
  EXPECT_LT(XOf(l, two), XOf(l, 0));
  EXPECT_LT(XOf(l, 0), XOf(l, q));
  EXPECT_LT(XOf(l, n), XOf(l, tower));
}

TEST_F(TextLayoutTest, WrappingBreaksBetweenWordsAtTheWidth) {
  const std::string text = "Crush twelve enemies with a pushed block before the dragon wakes";
  const TextStyle plain = Style("English", 24);
  const float space = Lay("a a", plain).Bounds().width - 2 * Lay("a", plain).Bounds().width;
  for (float width : {120.0f, 200.0f, 320.0f}) {
    SCOPED_TRACE(width);
    TextStyle style = plain;
    style.wrapWidth = width;
    const TextLayout layout = Lay(text, style);
    ASSERT_GE(layout.Lines().size(), 2u);
    std::string joined;
    for (size_t i = 0; i < layout.Lines().size(); ++i) {
      const TextLine& line = layout.Lines()[i];
      const std::string words = text.substr(line.textStart, line.textEnd - line.textStart);
      EXPECT_NE(words.front(), ' ');
      EXPECT_NE(words.back(), ' ');
      EXPECT_LE(line.width, width);
      EXPECT_NEAR(line.width, Lay(words, plain).Bounds().width, 0.01f);
      if (i + 1 < layout.Lines().size()) {  // the next line's first word did not fit here
        const TextLine& next = layout.Lines()[i + 1];
        const std::string rest = text.substr(next.textStart, next.textEnd - next.textStart);
        EXPECT_GT(line.width + space + Lay(rest.substr(0, rest.find(' ')), plain).Bounds().width, width);
        EXPECT_GT(next.baseline, line.baseline);
      }
      joined += (i ? " " : "") + words;
    }
    EXPECT_EQ(joined, text);
  }
  // A word wider than the width keeps a line of its own; '\n' always breaks.
  TextStyle narrow = plain;
  narrow.wrapWidth = 10;
  EXPECT_EQ(Lay("Firefly magnet", narrow).Lines().size(), 2u);
  EXPECT_EQ(Lay("Firefly\nmagnet", plain).Lines().size(), 2u);
}

TEST_F(TextLayoutTest, WrappedArabicLinesStartFromTheRight) {
  const std::string text = Salam + " " + Level + " " + Tower + " " + Salam + " " + Level;
  TextStyle style = Style("Arabic");
  style.align = TextAlign::Right;
  style.wrapWidth = 200;
  const TextLayout& l = Lay(text, style);
  ASSERT_GE(l.Lines().size(), 2u);
  EXPECT_EQ(l.Lines()[0].textStart, 0u);  // the first words go on the top line
  for (const TextLine& line : l.Lines()) EXPECT_FLOAT_EQ(line.x + line.width, 0.0f);
  const auto first =
      std::find_if(l.Glyphs().begin(), l.Glyphs().end(), [](const ShapedGlyph& g) { return g.cluster == 0; });
  ASSERT_NE(first, l.Glyphs().end());
  EXPECT_FLOAT_EQ(first->x + first->advance, 0.0f) << "the first letter ends at the right edge";
}

TEST(FontRegistryTest, MissingFontsAreErrorsNamingThemAndFallBack) {
  TestLog log;
  FontRegistry fonts(FontRegistry::StandardFolders(std::string(QUARN_SOURCE_DIR) + "/content"));
  const Json doc = Json::parse(R"({"LanguageSets":[
      {"Languages":["Klingon"],"FontPath":"fonts/NoSuchFont-Bold.ttf"},
      {"Languages":["Escape"],"FontPath":"../../etc/passwd"}],"FallbackFont":"DejaVuSans-Bold.ttf"})");
  EXPECT_TRUE(fonts.LoadLanguages(doc));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Font file not found: fonts/NoSuchFont-Bold.ttf (font 'LocalFont Klingon')"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Font file not found: ../../etc/passwd (font 'LocalFont Escape')"));
  TextLayouter text(fonts);
  TextStyle style;
  style.font = fonts.ForLanguage("Klingon");
  EXPECT_EQ(fonts.Name(style.font), "LocalFont Klingon");
  EXPECT_EQ(fonts.FaceCount(style.font), 1);  // the fallback
  EXPECT_FALSE(text.Layout("Qapla'", style).UsedFallbackMetrics());
  EXPECT_FALSE(text.Layout("Qapla'", style).Quads().empty());

  // With no face at all, text still has a size: fixed advances, and nothing to draw.
  const FontId none = fonts.Define("Nothing", {"NoSuchFont.ttf"});
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Font 'Nothing' has no font file; text uses fixed-advance metrics"));
  style.font = none;
  style.size = 20;
  const TextLayout& fixed = text.Layout("abcd", style);
  EXPECT_TRUE(fixed.UsedFallbackMetrics());
  EXPECT_FLOAT_EQ(fixed.Bounds().width, 48.0f);  // four code points at 0.6 of the size
  EXPECT_TRUE(fixed.Quads().empty());
}

TEST(FontRegistryTest, ContentFontsAreFoundByNameWithoutAPathInCode) {
  Engine engine;
  FontRegistry& fonts = engine.Fonts();
  for (const char* language : {"English", "Spanish", "Arabic"}) {
    const FontId id = fonts.ForLanguage(language);
    EXPECT_NE(id, FontRegistry::Default) << language;
    EXPECT_EQ(fonts.FaceCount(id), 2) << language;  // the set's font and the fallback
    ASSERT_NE(fonts.Face(id, 0, 20), nullptr);
    EXPECT_TRUE(fonts.Face(id, 0, 20)->Loaded()) << language;
  }
  EXPECT_EQ(fonts.Name(fonts.ForLanguage("Arabic")), "LocalFont Arabic");
  EXPECT_EQ(fonts.FaceCount(FontRegistry::Default), 2);  // the first set's
}

TEST_F(TextLayoutTest, DrawingUnchangedTextAllocatesNothing) {
  if (!AllocationGuard::Installed()) GTEST_SKIP() << "no counting allocator";
  auto out = SdlRenderer::CreateOffscreen(540, 960, engine.Text());
  ASSERT_NE(out, nullptr);
  DrawList list;
  TextStyle english = Style("English", 0.5f), arabic = Style("Arabic", 0.5f);
  english.outline = 0.05f;
  arabic.wrapWidth = 4;
  arabic.align = TextAlign::Right;
  const std::string arabicLine = Level + " 12 " + Tower + " " + Salam;
  auto frame = [&] {
    list.Clear();
    const int v = list.AddView(OrthoView{{0, 0}, 8.0f, 0.0f, 0, 0, 540, 960, true, {0, 0, 0, 255}});
    list.Text(v, "Not enough fireflies!", {0, 2}, english);
    list.Text(v, arabicLine, {4, -2}, arabic);
    out->Render(list);
  };
  for (int i = 0; i < 3; ++i) frame();
  const uint64_t before = AllocationGuard::Count();
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(AllocationGuard::Count() - before, 0u);
}

}  // namespace
}  // namespace eng
