/*
 * Feeds literal INI text to the parser and checks what comes back through lookups by section and
 * key. Each parse gives an object that the tests then only query. Where the messages matter, a
 * TestLog is created before the parse, so that it can catch what is logged during it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/platform/Ini.hpp"

namespace eng {
namespace {

using Names = std::vector<std::string>;

TEST(Ini, ReadsSectionsKeysAndValuesAsWritten) {
  TestLog log;
  // The text mixes CRLF and LF endings, both separators and a heading that occurs twice.
  const Ini ini = Ini::Parse(
      "\xef\xbb\xbf"  // a byte-order mark from a text editor
      "top = level\r\n"
      "; a comment\n"
      "# another\n"
      "[AdMob-Android]\n"
      "interstitialAdUnitId = ca-app-pub-1/234 ; inline comment\n"
      "rewardedAdUnitId:ca-app-pub-1/567\n"
      "\n"
      "[AdMob-iOS]\n"
      "  interstitialAdUnitId   =   spaced out   \n"
      "empty =\n"
      "[AdMob-Android]\n"
      "extra = again\n");
  EXPECT_EQ(log.Entries().size(), 0u);
  // Keys above the first heading belong to the section with the empty name. The second
  // [AdMob-Android] heading reopens the first, so the name is listed once, at its first place.
  EXPECT_EQ(ini.SectionNames(), (Names{"", "AdMob-Android", "AdMob-iOS"}));
  EXPECT_EQ(ini.Get("", "top"), "level");
  EXPECT_EQ(ini.Get("AdMob-Android", "interstitialAdUnitId"), "ca-app-pub-1/234");
  EXPECT_EQ(ini.Get("AdMob-Android", "rewardedAdUnitId"), "ca-app-pub-1/567");
  EXPECT_EQ(ini.KeyNames("AdMob-Android"), (Names{"interstitialAdUnitId", "rewardedAdUnitId", "extra"}));
  EXPECT_EQ(ini.Get("AdMob-iOS", "interstitialAdUnitId"), "spaced out");
  EXPECT_TRUE(ini.HasKey("AdMob-iOS", "empty"));
  // A key with an empty value is present, so its empty text wins over the fallback.
  EXPECT_EQ(ini.Get("AdMob-iOS", "empty", "fallback"), "");
}

TEST(Ini, MissingSectionsAndKeysGiveTheFallback) {
  const Ini ini = Ini::Parse("[A]\nkey = 1\n");
  struct Case {
    const char* section;
    const char* key;
  };
  // Names are case-sensitive: "Key" and "a" both miss, although "key" exists in "A".
  for (const Case& c : {Case{"A", "Key"}, Case{"a", "key"}, Case{"B", "key"}, Case{"", "key"}}) {
    EXPECT_FALSE(ini.HasKey(c.section, c.key)) << c.section << "/" << c.key;
    EXPECT_EQ(ini.Get(c.section, c.key, "none"), "none");
  }
  EXPECT_FALSE(ini.HasSection("B"));
  EXPECT_TRUE(ini.KeyNames("B").empty());
  EXPECT_TRUE(Ini::Parse("").SectionNames().empty());
}

TEST(Ini, RepeatedKeysKeepTheLastValueAndIndentedLinesContinueTheValue) {
  const Ini ini = Ini::Parse(
      "[S]\n"
      "id = first\n"
      "id = second\n"
      "text = one\n"
      "  two\n"
      "\tthree\n"
      "after = x\n");
  EXPECT_EQ(ini.Get("S", "id"), "second");
  // Each indented line loses its indent and is joined to the value with a newline; the unindented
  // "after" line ends it.
  EXPECT_EQ(ini.Get("S", "text"), "one\ntwo\nthree");
  EXPECT_EQ(ini.Get("S", "after"), "x");
}

TEST(Ini, BadLinesAreSkippedWithAWarningAndTheRestIsKept) {
  struct Case {
    const char* name;
    std::string text;
    const char* warning;
  };
  const std::string longLine = "long = " + std::string(500, 'v') + "\n";
  const Case cases[] = {
      {"no separator", "[S]\nkeep = 1\nnot a pair\nalso = 2\n", "INI syntax error at line 3"},
      {"unclosed heading", "[S]\nkeep = 1\n[broken\nalso = 2\n", "INI syntax error at line 3"},
      {"over-long line", "[S]\nkeep = 1\n" + longLine + "also = 2\n", "INI line too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestLog log;
    const Ini ini = Ini::Parse(c.text);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    EXPECT_EQ(ini.Get("S", "keep"), "1");
    EXPECT_EQ(ini.Get("S", "also"), "2");
    EXPECT_FALSE(ini.HasKey("S", "long"));
  }
}

TEST(Ini, TextOverTheCapIsRefusedWhole) {
  TestLog log;
  std::string text = "[S]\nkey = 1\n";
  // The padding is blank lines, so size alone decides the outcome.
  text.resize(Ini::MaxTextBytes + 1, '\n');
  EXPECT_FALSE(Ini::Parse(text).HasSection("S"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "INI text too large"));

  // The limit is inclusive: text of exactly MaxTextBytes is still parsed.
  text.resize(Ini::MaxTextBytes);
  EXPECT_EQ(Ini::Parse(text).Get("S", "key"), "1");
}

TEST(Ini, TextNeedsNoTerminator) {
  const std::string buffer = "[S]\nkey = 12345";
  // A view that stops inside the value must not read past its end.
  const Ini ini = Ini::Parse(std::string_view(buffer).substr(0, buffer.size() - 3));
  // Dropping the last three characters leaves "key = 12", though 345 still follows in memory.
  EXPECT_EQ(ini.Get("S", "key"), "12");
}

}  // namespace
}  // namespace eng
