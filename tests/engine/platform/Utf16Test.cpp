/*
 * Checks conversion between UTF-8 and UTF-16, in code units and in little-endian bytes, together
 * with length and prefix functions that count UTF-16 units in UTF-8 text. Malformed input is never
 * refused in these cases: its bad parts become replacement characters, and FromUtf8 and Length
 * must agree on how many.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Utf16.hpp"

namespace eng {
namespace {

// One replacement unit held as a string, so that expected texts can be joined with +.
const std::u16string R(1, Utf16::Replacement);

TEST(Utf16, WellFormedTextRoundTripsAndCountsCodeUnits) {
  struct Case {
    std::string utf8;
    std::u16string units;
  };
  // Some literals are split before a "b" because it is a hex digit and would be read as part of
  // the escape.
  const Case cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xc3\xa9t\xc3\xa9", u"\u00e9t\u00e9"},
      {"\xe2\x82\xac", u"\u20ac"},
      {"\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", u"\u0633\u0644\u0627\u0645"},
      {"a\xf0\x9d\x84\x9e"
       "b",
       u"a\xd834\xdd1e"
       "b"},                                  // outside the BMP: a surrogate pair
      {"\xf4\x8f\xbf\xbf", u"\xdbff\xdfff"},  // U+10FFFF, the last code point
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.units);
    EXPECT_EQ(Utf16::ToUtf8(c.units), c.utf8);
    // Length counts units, not characters or bytes: "a", the pair and "b" make 4 units from 6
    // bytes.
    EXPECT_EQ(Utf16::Length(c.utf8), c.units.size());
  }
}

TEST(Utf16, MalformedUtf8BecomesOneReplacementPerMaximalSubpart) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string units;
  };
  // Bytes that begin a valid sequence share one replacement, so E2 82 gives one. In E0 80 AF the
  // 80 may not follow E0, so each of the three bytes gets its own.
  const Case cases[] = {
      {"stray continuation",
       "a\x80"
       "b",
       u"a" + R + u"b"},
      {"truncated two-byte at end", "a\xc3", u"a" + R},
      {"lead then ascii", "\xc3(", R + u"("},
      {"truncated three-byte keeps one", "\xe2\x82z", R + u"z"},
      {"truncated four-byte keeps one",
       "a\xf0\x9d\x84"
       "b",
       u"a" + R + u"b"},
      {"overlong two-byte", "\xc0\xaf", R + R},
      {"overlong three-byte", "\xe0\x80\xaf", R + R + R},
      {"encoded surrogate", "\xed\xa0\x80", R + R + R},
      {"above U+10FFFF", "\xf4\x90\x80\x80", R + R + R + R},
      {"invalid lead bytes", "\xf5\xff", R + R},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.units);
    EXPECT_EQ(Utf16::Length(c.utf8), c.units.size());
  }
}

TEST(Utf16, LoneSurrogatesBecomeReplacementsInUtf8) {
  const std::string rep = "\xef\xbf\xbd";
  EXPECT_EQ(Utf16::ToUtf8(u"\xd800z"), rep + "z");
  EXPECT_EQ(Utf16::ToUtf8(u"z\xdc00"), "z" + rep);
  EXPECT_EQ(Utf16::ToUtf8(u"\xdc00\xd800"), rep + rep);  // a pair in the wrong order
  EXPECT_EQ(Utf16::ToUtf8(u"\xd800"), rep);
}

TEST(Utf16, LittleEndianBytesHaveNoMarkAndADanglingByteIsReplaced) {
  const std::u16string text = u"A\u20ac\xd834\xdd1e";
  // The explicit length is needed because the second byte is zero and would end a C string. The
  // low byte comes first: U+20AC is stored as AC 20.
  const std::string bytes("\x41\x00\xac\x20\x34\xd8\x1e\xdd", 8);
  EXPECT_EQ(Utf16::ToBytesLE(text), bytes);
  EXPECT_EQ(Utf16::FromBytesLE(bytes), text);
  // The first two bytes make "A"; the third has no partner.
  EXPECT_EQ(Utf16::FromBytesLE(std::string("\x41\x00\x42", 3)), u"A" + R);
  EXPECT_EQ(Utf16::FromBytesLE(""), u"");
  EXPECT_EQ(Utf16::ToBytesLE(u""), "");
}

TEST(Utf16, PrefixCutsAtCodeUnitsWithoutSplittingAPair) {
  const std::string clef = "\xf0\x9d\x84\x9e";
  struct Case {
    std::string text;
    size_t units;
    std::string expected;
  };
  // With "a", a pair and "b", a limit of 2 falls inside the pair and gives just "a", while 3 takes
  // the pair whole. A limit past the end returns the full text.
  const Case cases[] = {
      {"h\xc3\xa9llo", 2, "h\xc3\xa9"},
      {"a" + clef + "b", 1, "a"},
      {"a" + clef + "b", 2, "a"},
      {"a" + clef + "b", 3, "a" + clef},
      {"a" + clef + "b", 9, "a" + clef + "b"},
      {"abc", 0, ""},
      {"", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.units));
    EXPECT_EQ(Utf16::Prefix(c.text, c.units), c.expected);
  }
}

}  // namespace
}  // namespace eng
