/*
 * Compares JSON writing and reading with exact strings, then runs both in a round trip. A failed
 * parse gives a result that tests false, so it is asserted before nodes are read. Scalars are held
 * as text, which means that a parsed number is written back as a quoted string.
 */
#include "engine/platform/JsonText.hpp"

#include <gtest/gtest.h>

using eng::JsonText;
using eng::JsonNode;

TEST(JsonWriter, ExactTextWithEveryEscapeAndInsertionOrder) {
  JsonNode doc = JsonNode::MakeObject();
  doc.SetText("plain", "1");
  doc.SetText("q\"b\\", std::string("\b\t\n\f\r/\x01 é"));
  doc.SetText("plain", "2");  // overwriting keeps the member's first place
  // The slash and the \x01 byte are written as they are; quotes, backslashes and the five short
  // control escapes gain a backslash.
  EXPECT_EQ(JsonText::Write(doc), std::string("{\"plain\":\"2\", \"q\\\"b\\\\\":\"\\b\\t\\n\\f\\r/\x01 é\"}"));
  EXPECT_EQ(JsonText::Write(JsonNode::MakeObject()), "{}");
}

TEST(JsonWriter, NestedValuesUseTheSameLayout) {
  auto doc = JsonText::Parse(R"({"a":[1, "x", {}], "b":{"c":d}})");
  ASSERT_TRUE(doc);
  // The number 1 and the bare word d both come back quoted.
  EXPECT_EQ(JsonText::Write(*doc), R"({"a":["1", "x", {}], "b":{"c":"d"}})");
}

TEST(JsonReader, KeepsEveryScalarAsItsText) {
  auto doc =
      JsonText::Parse(" {\n \"a\" : 1 ,\tb: \"x y\", \"c\": true, \"d\": null, \"e\": -1.5e3, \"f\":\"\" } ");
  ASSERT_TRUE(doc && doc->IsObject());
  const char* expected[][2] = {{"a", "1"},    {"b", "x y"},    {"c", "true"},
                               {"d", "null"}, {"e", "-1.5e3"}, {"f", ""}};
  ASSERT_EQ(doc->Size(), 6u);
  for (auto& [key, text] : expected) {
    const JsonNode* node = doc->Find(key);
    ASSERT_TRUE(node) << key;
    EXPECT_EQ(node->Text(), text) << key;
  }
  // The key b has no quotes in the input and is still accepted, in second place.
  EXPECT_EQ(doc->Members()[1].Key, "b");
}

TEST(JsonReader, DecodesEscapesIncludingSurrogates) {
  auto doc = JsonText::Parse(R"({"k":"\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00\ud800x\q"})");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Find("k")->Text(), "\"\\/\b\f\n\r\té\xF0\x9F\x98\x80\xEF\xBF\xBDxq");
}

TEST(JsonReader, RejectsTextWithoutACompleteValue) {
  const char* cases[] = {"",           "   ",  "{",     "{\"a\":\"x}",      "{\"a\" 1}",
                         "{\"a\":1,}", "{} x", "[1 2]", "{\"a\":\"\\u12\"}"};
  for (const char* text : cases) EXPECT_FALSE(JsonText::Parse(text)) << text;
}

TEST(JsonReader, CapsNestingDepth) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(JsonText::Parse(nested(JsonText::MaxDepth)));
  EXPECT_FALSE(JsonText::Parse(nested(JsonText::MaxDepth + 1)));
  // The call must return a failure even for 100000 open brackets.
  EXPECT_FALSE(JsonText::Parse(std::string(100000, '[')));
}

TEST(JsonRoundTrip, NonAsciiKeysAndValuesSurviveUnchanged) {
  JsonNode doc = JsonNode::MakeObject();
  doc.SetText("Название", "Привет, мир");
  doc.SetText("キャラクター[勇者]", "1");
  doc.SetText("emoji 😀", "\"quoted\" \\ \t tab ١٢٣");
  std::string text = JsonText::Write(doc);
  auto back = JsonText::Parse(text);
  ASSERT_TRUE(back);
  // Comparing the two written texts checks member order as well as content.
  EXPECT_EQ(JsonText::Write(*back), text);
  for (const auto& member : doc.Members()) {
    ASSERT_TRUE(back->Find(member.Key)) << member.Key;
    EXPECT_EQ(back->Find(member.Key)->Text(), member.Value.Text());
  }
}

TEST(JsonNode, RemoveKeepsLookupOfLaterMembers) {
  JsonNode doc = JsonNode::MakeObject();
  for (const char* key : {"a", "b", "c"}) doc.SetText(key, key);
  EXPECT_TRUE(doc.Remove("a"));
  EXPECT_FALSE(doc.Remove("a"));
  // Removing "a" moves the later members forward, so a lookup by stale positions would miss "c".
  ASSERT_TRUE(doc.Find("c"));
  EXPECT_EQ(doc.Find("c")->Text(), "c");
  EXPECT_EQ(JsonText::Write(doc), R"({"b":"b", "c":"c"})");
}
