/*
 * Covers a regular expression wrapper and the {name} placeholder helpers beside it. A pattern is
 * compiled once, may turn out invalid, and can then be asked for one match, all matches or a
 * rebuilt text. Both bad patterns and inputs over the length cap are logged and treated as having
 * no match, so callers get a result instead of an exception.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/platform/Regex.hpp"

namespace eng {
namespace {

using Names = std::vector<std::string>;

TEST(Regex, FindsEveryMatchWithPositionalGroups) {
  const Regex pairs("\\[(\\w+),\\s*(\\d+)\\]");
  ASSERT_TRUE(pairs.Valid());
  const std::string text = "x[BombX1, 3] then [Armor,2] and [Bad, x]";
  std::vector<Regex::Match> all = pairs.FindAll(text);
  // "[Bad, x]" is left out because the second group needs digits.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].position, 1u);
  // The match starts after the "x" and spans 11 characters, brackets and space included.
  EXPECT_EQ(all[0].length, 11u);
  EXPECT_EQ(all[0].Group(0), "[BombX1, 3]");
  EXPECT_EQ(all[0].Group(1), "BombX1");
  EXPECT_EQ(all[0].Group(2), "3");
  EXPECT_EQ(all[1].Group(1), "Armor");
  EXPECT_EQ(all[1].Group(2), "2");
  EXPECT_EQ(all[1].position, text.find("[Armor"));
  EXPECT_EQ(all[1].Group(3), "");  // no such group

  std::optional<Regex::Match> first = pairs.Find(text);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Group(1), "BombX1");
  EXPECT_FALSE(pairs.IsMatch("[a, ]"));

  const Regex either("(a)|(b)");
  std::optional<Regex::Match> b = either.Find("b");
  ASSERT_TRUE(b);
  // Groups that took no part keep their slot: the whole match plus two groups makes 3, with the
  // first one empty.
  EXPECT_EQ(b->groups.size(), 3u);
  EXPECT_EQ(b->Group(1), "");
  EXPECT_EQ(b->Group(2), "b");
}

TEST(Regex, ReplaceRebuildsTheTextAroundEachMatchIncludingEmptyOnes) {
  const Regex digits("(\\d+)");
  EXPECT_EQ(digits.Replace("a1b22c", [](const Regex::Match& m) { return "<" + m.Group(1) + ">"; }),
            "a<1>b<22>c");
  EXPECT_EQ(digits.Replace("none", [](const Regex::Match&) { return std::string("!"); }), "none");
  const Regex maybe("x*");
  // In "abc" the pattern matches emptily before each letter and at the end, which gives four
  // dashes.
  EXPECT_EQ(maybe.Replace("abc", [](const Regex::Match&) { return std::string("-"); }), "-a-b-c-");
}

TEST(Regex, AnInvalidPatternLogsAndMatchesNothing) {
  TestLog log;
  const Regex broken("(unclosed");
  EXPECT_FALSE(broken.Valid());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid regular expression: (unclosed"));
  // A broken pattern is not searched for as plain text either.
  EXPECT_FALSE(broken.Find("(unclosed"));
  EXPECT_TRUE(broken.FindAll("anything").empty());
  EXPECT_EQ(broken.Replace("kept", [](const Regex::Match&) { return std::string("?"); }), "kept");
}

TEST(Regex, LongInputsAreRefusedInsteadOfOverflowingTheStack) {
  const Regex run("(a+)");
  TestLog log;
  // A run of the cap's length is still matched whole: the cap leaves the matcher enough stack.
  std::optional<Regex::Match> longest = run.Find(std::string(Regex::MaxInputBytes, 'a'));
  ASSERT_TRUE(longest);
  EXPECT_EQ(longest->length, Regex::MaxInputBytes);
  EXPECT_EQ(log.Entries().size(), 0u);

  // Far longer runs would crash the standard matcher; they are not searched.
  const std::string huge(Regex::MaxInputBytes * 20, 'a');
  EXPECT_FALSE(run.Find(huge));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Regex input too long"));
  // Text over the cap comes back unchanged, so its length is the name plus two braces, although
  // the map has a value for that name.
  EXPECT_EQ(Regex::ReplacePlaceholders("{" + huge + "}", {{huge, "x"}}).size(), huge.size() + 2);
}

TEST(Regex, PlaceholderNamesAreListedOnceInOrder) {
  struct Case {
    std::string text;
    Names names;
  };
  // A name runs from an opening brace to the next closing one, so "{a{b}" gives "a{b" and "{}"
  // gives an empty name. Braces without a partner are ignored.
  const Case cases[] = {
      {"{c}/{t}", {"c", "t"}}, {"{a} {b} {a}", {"a", "b"}}, {"{}", {""}},
      {"plain", {}},           {"{unclosed", {}},           {"}{x}{", {"x"}},
      {"{a{b}", {"a{b"}},      {"{C} coins", {"C"}},        {"{two words}", {"two words"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Regex::PlaceholderNames(c.text), c.names) << c.text;
  }
}

TEST(Regex, PlaceholdersAreReplacedFromTheMapInOnePass) {
  // The transparent comparator std::less<> lets the map be searched with a string view without
  // building a string.
  const std::map<std::string, std::string, std::less<>> values = {
      {"c", "3"}, {"t", "10"}, {"", "E"}, {"a", "{b}"}, {"b", "B"}};
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{c}/{t}", "3/10"},
      {"{c}{c}", "33"},
      {"{x} stays", "{x} stays"},
      {"{}", "E"},
      {"{a}{b}", "{b}B"},  // an inserted value is not searched again
      {"no placeholders", "no placeholders"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Regex::ReplacePlaceholders(c.text, values), c.expected) << c.text;
  }
  const std::string empty;
  // An empty value counts as found and removes the placeholder, whereas an unknown name stays in
  // the text.
  EXPECT_EQ(Regex::ReplacePlaceholders("[{score}]", [&](std::string_view) { return &empty; }), "[]");
}

}  // namespace
}  // namespace eng
