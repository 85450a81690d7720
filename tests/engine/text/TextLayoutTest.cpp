#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/text/FontRegistry.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/TextLayouter.hpp"
#include "tests/helpers/SaveTempDir.hpp"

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

  // The box of the lit pixels when the text is drawn at `anchor` by a pixel camera (one unit is one
  // pixel, y up, origin at the picture's centre), as offsets from the anchor's pixel.
  TextBox Drawn(const std::string& text, const TextStyle& style, Vec2 anchor) {
    const std::vector<uint32_t> px = Draw(text, style, anchor);
    const int w = 540, h = 960;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (px[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFF)
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    const float ax = 270 + anchor.x, ay = 480 - anchor.y;
    return x1 < 0 ? TextBox{} : TextBox{x0 - ax, y0 - ay, float(x1 + 1 - x0), float(y1 + 1 - y0)};
  }

  // The picture's pixels (0xAARRGGBB, rows from the top) after drawing the text alone.
  std::vector<uint32_t> Draw(const std::string& text, const TextStyle& style, Vec2 anchor,
                             std::span<const TextColorSpan> spans = {}) {
    if (!out) out = SdlRenderer::CreateOffscreen(540, 960, engine.Text());
    DrawList list;
    const int v = list.AddView(OrthoView{{0, 0}, 480.0f, 0.0f, 0, 0, 540, 960, true, {0, 0, 0, 255}});
    list.Text(v, text, anchor, style, 0, 0, spans);
    out->Render(list);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(out->ReadPixels(px, w, h));
    return px;
  }

  // The x of the first glyph standing for the byte at `offset`.
  static float XOf(const TextLayout& l, size_t offset) {
    for (const ShapedGlyph& g : l.Glyphs())
      if (g.cluster == offset) return g.x;
    ADD_FAILURE() << "no glyph for byte " << offset;
    return 0;
  }

  Engine engine;
  std::unique_ptr<SdlRenderer> out;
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
    const float anchorX = c.align == TextAlign::Left ? -250.0f : c.align == TextAlign::Center ? 0.0f : 250.0f;
    EXPECT_EQ(Drawn(c.text, style, {anchorX, 20}), measured.InkBounds());
    EXPECT_EQ(engine.Text().Layout(c.text, style).Bounds(), measured.Bounds());
  }
}

TEST_F(TextLayoutTest, TypedOutTextShowsItsFirstCharactersWhereTheWholeTextPutsThem) {
  const std::string text = Level + " " + Tower + " 12";
  TextStyle style = Style("Arabic");
  style.align = TextAlign::Center;
  style.visibleBytes = uint32_t(Level.size());  // the first word: the rightmost
  const TextLayout& whole = Lay(text, style);
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -x0, y1 = -y0;
  for (const GlyphQuad& q : whole.Quads())
    if (q.cluster < Level.size())
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x + q.width),
      y1 = std::max(y1, q.y + q.height);
  const TextBox typed = Drawn(text, style, {0, 0});
  EXPECT_EQ(typed, (TextBox{float(x0), float(y0), float(x1 - x0), float(y1 - y0)}));
  EXPECT_EQ(typed.Right(), whole.InkBounds().Right());  // read from the right
  EXPECT_GT(typed.x, whole.InkBounds().x);
}

TEST_F(TextLayoutTest, MarkedUpStretchesDrawInTheirColours) {
  std::string plain;
  std::vector<TextColorSpan> spans;
  RichText::Parse("<b>Red</b> <color=#00FF00>green</color> red", plain, spans);
  ASSERT_EQ(plain, "Red green red");
  TextStyle style = Style("English");
  style.color = {255, 0, 0, 255};  // where no span is
  const TextLayout& l = Lay(plain, style);
  int greenStart = 1 << 20, greenEnd = -greenStart;  // pixels from the anchor
  for (const GlyphQuad& q : l.Quads())
    if (q.cluster >= 4 && q.cluster < 9)
      greenStart = std::min(greenStart, q.x), greenEnd = std::max(greenEnd, q.x + q.width);
  const std::vector<uint32_t> px = Draw(plain, style, {-250, 0}, spans);
  int red = 0, green = 0;
  for (size_t i = 0; i < px.size(); ++i) {
    const uint32_t r = px[i] >> 16 & 0xFF, g = px[i] >> 8 & 0xFF, b = px[i] & 0xFF;
    if (r == 0 && g == 0) continue;
    const int x = int(i % 540) - 20;  // the anchor's column
    const bool inGreenWord = x >= greenStart && x < greenEnd;
    EXPECT_EQ(b, 0u);
    EXPECT_TRUE(r == 0 || g == 0) << "mixed colour at x " << x;
    EXPECT_EQ(g > 0, inGreenWord) << "x " << x;
    ++(g > 0 ? green : red);
  }
  EXPECT_GT(green, 100);
  EXPECT_GT(red, 200);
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
  // A word wider than the width is cut between letters, and '\n' always breaks.
  TextStyle narrow = plain;
  narrow.wrapWidth = 40;
  const TextLayout& cut = Lay("Quattuordecillion", narrow);
  EXPECT_GE(cut.Lines().size(), 3u);
  for (const TextLine& line : cut.Lines()) EXPECT_LE(line.width, 40.0f);
  EXPECT_EQ(Lay("Firefly\nmagnet", plain).Lines().size(), 2u);
}

TEST_F(TextLayoutTest, ControlsShowNothingAndMissingGlyphsAreReportedOnce) {
  TestLog log;
  const TextStyle style = Style("English");
  EXPECT_FLOAT_EQ(Lay("a\tb", style).Bounds().width, Lay("a b", style).Bounds().width);
  for (const char* text : {"Line one\r\nline two", "Line one\rline two"}) {
    const TextLayout& l = Lay(text, style);
    EXPECT_EQ(l.Lines().size(), 2u) << text;
    for (const ShapedGlyph& g : l.Glyphs()) EXPECT_NE(g.glyph, 0u) << "a missing-glyph box in " << text;
  }
  Lay("Tower \xe5\xa1\x94", style);  // a Chinese character neither face has
  Lay("\xe5\xa1\x94!", style);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font 'LocalFont English Spanish' has no glyph for U+5854"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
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

TEST_F(TextLayoutTest, AlignmentsPutTheBoxOnTheAnchor) {
  struct Case {
    TextAlign align;
    TextVerticalAlign vertical;
    float x, y;  // of the box, in widths and heights
  };
  const std::vector<Case> cases{{TextAlign::Left, TextVerticalAlign::Top, 0, 0},
                                {TextAlign::Center, TextVerticalAlign::Middle, -0.5f, -0.5f},
                                {TextAlign::Right, TextVerticalAlign::Bottom, -1, -1}};
  for (const Case& c : cases) {
    TextStyle style = Style("English");
    style.align = c.align;
    style.verticalAlign = c.vertical;
    const TextLayout& l = Lay("Two lines\nof text", style);
    EXPECT_FLOAT_EQ(l.Bounds().x, c.x * l.Bounds().width);
    EXPECT_FLOAT_EQ(l.Bounds().y, c.y * l.Bounds().height);
  }
  TextStyle style = Style("English");
  style.verticalAlign = TextVerticalAlign::Baseline;
  EXPECT_FLOAT_EQ(Lay("Two lines\nof text", style).Lines()[0].baseline, 0.0f);
  style.characterSpacing = 2;
  TextStyle plain = Style("English");
  EXPECT_FLOAT_EQ(Lay("Tower", style).Bounds().width, Lay("Tower", plain).Bounds().width + 10);
}

TEST_F(TextLayoutTest, ColoursReuseTheLayoutAndAutoSizeFindsTheLargestFit) {
  TextStyle style = Style("Arabic", 48);
  const TextLayout* first = &Lay(Level + " " + Tower, style);
  const size_t cached = engine.Text().CachedLayouts();
  style.color = {10, 20, 30, 40};
  style.outlineColor = {0, 0, 0, 0};
  style.visibleBytes = 3;
  EXPECT_EQ(&Lay(Level + " " + Tower, style), first);
  EXPECT_EQ(engine.Text().CachedLayouts(), cached);

  const std::string text = "Let the dragon roast 12 pigeons";
  for (float width : {250.0f, 500.0f}) {
    const float size = engine.Text().FitSize(text, style, width, 0, 8);
    TextStyle fitted = style;
    fitted.size = size;
    EXPECT_LE(Lay(text, fitted).Bounds().width, width);
    fitted.size = size + 1;
    EXPECT_GT(Lay(text, fitted).Bounds().width, width);
  }
  EXPECT_FLOAT_EQ(engine.Text().FitSize(text, style, 5000, 0, 8), 48.0f);  // fits at full size
  EXPECT_FLOAT_EQ(engine.Text().FitSize(text, style, 1, 0, 8), 8.0f);      // never below the floor
}

// Measuring (every frame fits the GUI's texts, drawn or not) shapes the text but renders no glyph:
// a headless run fitted every screen's texts at a dozen sizes and spent most of its time rasterising.
TEST_F(TextLayoutTest, MeasuringGivesTheDrawnBoxWithoutRasterisingAGlyph) {
  const auto atlasState = [this] {
    std::vector<uint64_t> revisions;
    for (int p = 0; p < engine.Text().Atlas().PageCount(); ++p)
      revisions.push_back(engine.Text().Atlas().PageRevision(p));
    return revisions;
  };
  for (const char* language : {"English", "Arabic"}) {
    TextStyle style = Style(language, 40);
    style.outline = 3;
    style.align = TextAlign::Right;
    const std::string text = std::string(language) == "Arabic" ? Level + " 12 " + Tower : "Dig 12 floors";
    for (float ppu : {1.0f, 2.5f}) {
      const std::vector<uint64_t> before = atlasState();
      const TextBox measured = engine.Text().Measure(text, style, ppu);
      EXPECT_EQ(atlasState(), before) << language << " measured at " << ppu;
      const TextLayout& drawn = engine.Text().Layout(text, style, ppu);  // the same cached layout
      EXPECT_FALSE(drawn.Quads().empty());
      EXPECT_NE(atlasState(), before);
      const TextBox& b = drawn.Bounds();
      EXPECT_EQ(measured, (TextBox{b.x / ppu, b.y / ppu, b.width / ppu, b.height / ppu})) << language;
    }
  }
}

TEST(FontRegistryTest, MissingFontsAreErrorsNamingThemAndFallBack) {
  TestLog log;
  FontRegistry fonts(FontRegistry::StandardFolders(std::string(QUARN_SOURCE_DIR) + "/content"));
  const Json doc = Json::parse(R"({"LanguageSets":[
      {"Languages":["Klingon"],"FontPath":"fonts/NoSuchFont-Bold.ttf"},
      {"Languages":["Escape"],"FontPath":"../../etc/passwd"},
      {"Name":"Titles","Languages":["English"],"FontPath":"DejaVuSans-Bold.ttf"}],"FallbackFont":"DejaVuSans-Bold.ttf"})");
  EXPECT_TRUE(fonts.LoadLanguages(doc));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Font file not found: fonts/NoSuchFont-Bold.ttf (font 'LocalFont Klingon')"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Font file not found: ../../etc/passwd (font 'LocalFont Escape')"));
  EXPECT_TRUE(fonts.Knows("LocalFont Titles"));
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

  // Content without the resource: a warning, and text measured with fixed advances.
  TestLog log;
  quarn::test::SaveTempDir dir;
  EngineConfig bare;
  bare.contentDir = dir.Path().string();
  Engine without(bare);
  EXPECT_EQ(without.Fonts().FaceCount(FontRegistry::Default), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find resource LocalizationLanguages"));
  EXPECT_TRUE(without.Text().Layout("abc", TextStyle{}).UsedFallbackMetrics());
}

TEST_F(TextLayoutTest, DrawingUnchangedTextAllocatesNothing) {
  if (!AllocationGuard::Installed()) GTEST_SKIP() << "no counting allocator";
  out = SdlRenderer::CreateOffscreen(540, 960, engine.Text());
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
