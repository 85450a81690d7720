/*
 * Feeds marked-up strings to the parser and compares the plain text and colour spans it returns,
 * then checks the tag length measured at a given offset. Text that only resembles a tag must come
 * through unchanged.
 */
#include "engine/text/RichText.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(RichTextTest, TagsGoAndColourTagsMarkTheirStretches) {
  constexpr Rgba Red{255, 0, 0, 255}, Blue{0, 0, 255, 128};
  struct Case {
    const char* marked;
    const char* plain;
    std::vector<TextColorSpan> spans;
  };
  // Span offsets count in the plain text and the end is exclusive: in "a red word" the word red is
  // 2 to 5. Nested colours come out as consecutive pieces, not overlapping ones.
  const std::vector<Case> cases{
      {"plain", "plain", {}},
      {"<b>Bold</b> and <i>slanted</i>", "Bold and slanted", {}},
      {"a <color=#FF0000>red</color> word", "a red word", {{2, 5, Red}}},
      {"<color=#ff0000>r<color=#0000FF80>b</color>r</color>",
       "rbr",
       {{0, 1, Red}, {1, 2, Blue}, {2, 3, Red}}},
      {"<color=#FF0000>to the end", "to the end", {{0, 10, Red}}},
      {"stray </color> close", "stray  close", {}},
      // Not tags: they stay text.
      {"<3 hearts, a < b > c, <color=red>x</color>", "<3 hearts, a < b > c, <color=red>x", {}},
      {"<color=#FF00>no</color>", "<color=#FF00>no", {}},
      {"unclosed <b", "unclosed <b", {}},
  };
  for (const Case& c : cases) {
    std::string plain;
    std::vector<TextColorSpan> spans;
    RichText::Parse(c.marked, plain, spans);
    EXPECT_EQ(plain, c.plain) << c.marked;
    EXPECT_EQ(spans, c.spans) << c.marked;
  }
  // A typed-out text is never cut inside a tag: the tag's length tells where it ends.
  EXPECT_EQ(RichText::TagLength("a<b>c", 1), 3u);
  EXPECT_EQ(RichText::TagLength("a<3", 1), 0u);
}

}  // namespace
}  // namespace eng
