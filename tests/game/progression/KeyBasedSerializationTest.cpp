/*
 * Checks the binary record format down to its bytes, then round trips, damaged input and nesting
 * limits. A record starts with its size in bits, followed by fields made of a name hash, a size
 * and a value; both sizes count their own 32-bit word. The writer goes through a Serializer over a
 * fixed buffer, and the reader finds fields by hash, so a missing field gives a default and fields
 * can be read in any order. Damaged sizes and counts must never lead a read outside the buffer.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "engine/base/Log.hpp"
#include "game/progression/DictionaryIntDouble.hpp"
#include "game/progression/DictionaryStringBool.hpp"
#include "game/progression/KeyBasedDeserializer.hpp"
#include "game/progression/KeyBasedSerializer.hpp"

using namespace quarn;

namespace {

struct Point : IKeyBasedSerializable {
  int x = 0;
  std::optional<std::string> label;
  void Serialize(KeyBasedSerializer& w) const override {
    // Zero is left out, so a Point with x = 0 and no label writes no field at all and its record
    // reads back as null. The reader's default is -1, which tells an absent x apart from a stored
    // value.
    if (x != 0) w.AddInt("x", x);
    if (label) w.AddString("label", *label);
  }
  void Deserialize(KeyBasedDeserializer& r) override {
    x = r.ReadInt("x", -1);
    label = r.ReadString("label", std::nullopt);
  }
};

// A record that holds itself, for nesting.
struct Chain : IKeyBasedSerializable {
  int depth = 0;
  void Serialize(KeyBasedSerializer& w) const override {}
  void Deserialize(KeyBasedDeserializer& r) override {
    auto next = r.ReadOther<Chain>("next");
    // Depth is counted from the inside out: the record without a readable "next" gives 1, and each
    // record around it adds one.
    depth = next ? next->depth + 1 : 1;
  }
};

// The member order matters: the serializer works on bytes and the writer on the serializer, so
// each must be built after the one it uses.
struct Buffer {
  std::array<uint8_t, 4096> bytes{};
  Serializer serializer{bytes};
  KeyBasedSerializer writer{serializer};
  // Size() limits the copy to the bytes written so far, leaving out the unused rest of the 4096.
  std::vector<uint8_t> Written() const { return {bytes.begin(), bytes.begin() + serializer.Size()}; }
};

// Spells out a 32-bit word with its lowest byte first, the byte order of the format: 64 becomes
// {64, 0, 0, 0}.
std::vector<uint8_t> Le32(uint32_t v) {
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

TEST(KeyBasedSerializer, ExactBytes) {
  EXPECT_EQ(KeyBasedSerializer::NameHash("key"), 0xb41a64b7u);
  // Hashing stops at an embedded zero character, so "ab\0cd" has the same hash as "ab".
  EXPECT_EQ(KeyBasedSerializer::NameHash(std::string("ab\0cd", 5)), KeyBasedSerializer::NameHash("ab"));
  {
    Buffer b;
    b.writer.BeginRecord();
    b.writer.Finish();
    // An empty record is just its own size word, 32 bits.
    EXPECT_EQ(b.Written(), (std::vector<uint8_t>{32, 0, 0, 0}));
  }
  Buffer b;
  b.writer.BeginRecord();
  b.writer.AddInt("key", 5);
  b.writer.AddNullString("n");
  b.writer.AddString("s", "");
  b.writer.Finish();
  uint32_t n = KeyBasedSerializer::NameHash("n"), s = KeyBasedSerializer::NameHash("s");
  // Each field here takes 96 bits: 32 for the hash and 64 for the size word and one value word.
  // Three fields and the record size give 32 + 3 * 96 = 320. A null string is stored as length
  // 0xFFFFFFFF and an empty one as length 0, so the two stay distinct.
  EXPECT_EQ(b.Written(), Concat({Le32(32 + 96 + 96 + 96), Le32(0xb41a64b7u), Le32(64), Le32(5), Le32(n),
                                 Le32(64), Le32(0xFFFFFFFFu), Le32(s), Le32(64), Le32(0)}));
}

TEST(KeyBasedSerializer, BitsFillFromTheLeastSignificantEnd) {
  // The buffer starts with all bits set, so zero bits that were not really written would show up.
  std::array<uint8_t, 2> bytes{0xFF, 0xFF};
  Serializer w(bytes);
  w.WriteBits(0b101, 3);
  // The low five bits fill positions 3 to 7 of the first byte, giving 11111101; the upper two,
  // both zero, go to the bottom of the second byte.
  w.WriteBits(0b11111, 7);  // crosses into the second byte
  EXPECT_EQ(bytes[0], 0b11111101);
  EXPECT_EQ(bytes[1] & 0b11, 0b00);
  Deserializer r(bytes);
  EXPECT_EQ(r.ReadBits(3), 0b101);
  EXPECT_EQ(r.ReadBits(7), 0b11111);
}

TEST(KeyBasedSerializer, EveryKindRoundTrips) {
  Buffer b;
  Point p;
  p.x = 7;
  p.label = "Ж😀";
  // The list holds a full point, a null and a point without fields. All three keep their place in
  // the list, but the last one comes back as null.
  std::vector<std::optional<Point>> points{p, std::nullopt, Point{}};
  std::vector<int32_t> ints{1, -2, 3};
  std::vector<std::optional<std::string>> strings{"a", std::nullopt, "ü"};
  auto date = *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
  b.writer.BeginRecord();
  b.writer.AddByte("byte", 200);
  b.writer.AddBool("bool", true);
  b.writer.AddLong("long", std::numeric_limits<int64_t>::min());
  b.writer.AddFloat("float", -1.5f);
  b.writer.AddDouble("double", 1e300);
  b.writer.AddVector2("vec", {1.f, -2.f});
  b.writer.AddDateTime("date", date);
  b.writer.AddBoolList("bools", {true, false, true});
  b.writer.AddIntArray("ints", ints);
  b.writer.AddStringArray("strings", strings);
  b.writer.AddOther("point", &p);
  b.writer.AddOther("empty", static_cast<const Point*>(nullptr));
  b.writer.AddList("points", points);
  b.writer.Finish();
  ASSERT_FALSE(b.serializer.Overflowed());

  Deserializer d(b.bytes);
  KeyBasedDeserializer r(d);
  // The reader takes the end of the record from its size word, which must match the bit offset
  // where the writer stopped.
  EXPECT_EQ(r.FinalOffset(), b.serializer.Offset());
  EXPECT_EQ(r.ReadByte("byte", 0), 200);
  EXPECT_TRUE(r.ReadBool("bool", false));
  EXPECT_EQ(r.ReadLong("long", 0), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(r.ReadFloat("float", 0), -1.5f);
  EXPECT_EQ(r.ReadDouble("double", 0), 1e300);
  EXPECT_EQ(r.ReadVector2("vec", {}), eng::Vec2(1.f, -2.f));
  EXPECT_EQ(r.ReadDateTime("date", {}), date);
  EXPECT_EQ(r.ReadBoolList("bools"), (std::vector<bool>{true, false, true}));
  // The second argument is a minimum length: three stored values are padded with zeros to five,
  // and a missing array gives that many zeros.
  EXPECT_EQ(r.ReadIntArray("ints", 5), (std::vector<int32_t>{1, -2, 3, 0, 0}));
  EXPECT_EQ(r.ReadStringArray("strings", 0), strings);
  auto point = r.ReadOther<Point>("point");
  ASSERT_TRUE(point);
  EXPECT_EQ(point->x, 7);
  EXPECT_EQ(point->label, "Ж😀");
  EXPECT_FALSE(r.ReadOther<Point>("empty"));  // a record without fields reads as null
  auto list = r.ReadList<Point>("points");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0]->x, 7);
  EXPECT_FALSE((*list)[1]);
  EXPECT_FALSE((*list)[2]);  // wrote no fields
  // Absent fields give their defaults.
  EXPECT_EQ(r.ReadInt("missing", 42), 42);
  EXPECT_EQ(r.ReadString("missing", "d"), "d");
  EXPECT_TRUE(r.ReadBoolList("missing").empty());
  EXPECT_EQ(r.ReadIntArray("missing", 2), (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(r.ReadList<Point>("missing"));
  EXPECT_EQ(r.FieldPosition("missing"), -1);
}

TEST(KeyBasedSerializer, SizeMismatchIsLoggedAndReadAnyway) {
  Buffer b;
  b.writer.BeginRecord();
  // The long is stored lowest word first, so reading it as an int yields the low word, 2. The
  // wrong length is logged but does not make the read fail.
  b.writer.AddLong("v", 0x0000000100000002);
  b.writer.Finish();
  Deserializer d(b.bytes);
  KeyBasedDeserializer r(d);
  eng::TestLog log;
  EXPECT_EQ(r.ReadInt("v", 0), 2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "KeyBasedDeserializer.ReadInt with incorrect length"));
}

TEST(KeyBasedSerializer, ShortBufferOverflowsWithoutWritingPastIt) {
  std::array<uint8_t, 10> bytes{};
  std::array<uint8_t, 4> guard{0xAA, 0xAA, 0xAA, 0xAA};
  // The serializer gets only the first 6 of the 10 bytes. The record size takes 4 of them, so the
  // first field no longer fits, and bytes[6] is the first byte that has to stay untouched.
  Serializer s(std::span<uint8_t>(bytes.data(), 6));
  KeyBasedSerializer w(s);
  w.BeginRecord();
  w.AddInt("a", 1);
  w.Finish();
  EXPECT_TRUE(s.Overflowed());
  EXPECT_EQ(s.Size(), 6);
  EXPECT_EQ(bytes[6], 0);
  EXPECT_EQ(guard[0], 0xAA);
}

TEST(KeyBasedDeserializer, HostileInputStaysInBounds) {
  eng::TestLog log;
  const uint32_t x = KeyBasedSerializer::NameHash("x"), label = KeyBasedSerializer::NameHash("label");
  const uint32_t ints = KeyBasedSerializer::NameHash("ints");
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"size beyond the end", Concat({Le32(100000), Le32(x), Le32(64), Le32(9)})},
      {"negative record size", Concat({Le32(0x80000000u), Le32(x)})},
      {"field size too small", Concat({Le32(96), Le32(x), Le32(0), Le32(9)})},
      {"field past its record", Concat({Le32(96), Le32(x), Le32(1000), Le32(9)})},
      {"string longer than the buffer",
       Concat({Le32(160), Le32(label), Le32(96), Le32(0x7FFFFFFF), Le32(0)})},
      {"huge array count", Concat({Le32(128), Le32(ints), Le32(64), Le32(0x7FFFFFFF)})},
      {"duplicate fields", Concat({Le32(32 + 192), Le32(x), Le32(64), Le32(1), Le32(x), Le32(64), Le32(2)})},
  };
  for (auto& c : cases) {
    Deserializer d(c.bytes);
    KeyBasedDeserializer r(d);
    // However large the stated record size is, the end used by the reader is held within the
    // buffer.
    EXPECT_LE(r.FinalOffset(), d.SizeBits()) << c.what;
    int32_t v = r.ReadInt("x", -1);
    // Depending on the case, x is either dropped for its default -1 or read as one of the values
    // present in the bytes.
    EXPECT_TRUE(v == -1 || v == 1 || v == 9) << c.what;  // first duplicate wins
    auto s = r.ReadString("label", std::nullopt);
    EXPECT_TRUE(!s || s->empty()) << c.what;
    // An element takes 4 bytes, so the result cannot have more elements than the buffer could
    // hold, even with a count of 0x7FFFFFFF.
    EXPECT_LE(r.ReadIntArray("ints", 0).size(), c.bytes.size() / 4) << c.what;
  }
}

TEST(KeyBasedDeserializer, DeepNestingReadsAsNullInsteadOfExhaustingTheStack) {
  // 200 nested "next" records: record size, then the field hash, field size and the next record.
  const uint32_t next = KeyBasedSerializer::NameHash("next");
  const int levels = 200;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < levels; ++i) {
    // Two words are added per level, because the size word of the inner record also serves as the
    // size of the field that holds it. The outermost size is 200 * 64 + 32 = 12832 bits, and the
    // innermost record is an empty one of 32.
    uint32_t inner = static_cast<uint32_t>((levels - i) * 64 + 32);
    auto head = Concat({Le32(inner), Le32(next)});
    bytes.insert(bytes.end(), head.begin(), head.end());
  }
  auto tail = Le32(32);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  eng::TestLog log;
  Deserializer d(bytes);
  auto chain = Chain();
  KeyBasedDeserializer r(d);
  chain.Deserialize(r);
  // The outer chain counts as one and MaxNesting records are read below it; the next one reads as
  // null and ends the count.
  EXPECT_EQ(chain.depth, KeyBasedDeserializer::MaxNesting + 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "KeyBasedDeserializer records nested too deeply"));
}

TEST(Dictionaries, RoundTripIncludingEmpty) {
  // Unlike a Point without fields, an empty dictionary still writes its arrays, so it must come
  // back as an empty dictionary and not as null.
  for (int entries : {0, 3}) {
    DictionaryIntDouble ints;
    DictionaryStringBool strings;
    for (int i = 0; i < entries; ++i) {
      ints[i * 10] = i + 0.5;
      strings["k" + std::to_string(i)] = i % 2 == 0;
    }
    Buffer b;
    b.writer.BeginRecord();
    b.writer.AddOther("ints", &ints);
    b.writer.AddOther("strings", &strings);
    b.writer.Finish();
    Deserializer d(b.bytes);
    KeyBasedDeserializer r(d);
    auto intsBack = r.ReadOther<DictionaryIntDouble>("ints");
    auto stringsBack = r.ReadOther<DictionaryStringBool>("strings");
    ASSERT_TRUE(intsBack && stringsBack) << entries;  // two empty arrays are still fields
    EXPECT_EQ(intsBack->dictionary, ints.dictionary);
    EXPECT_EQ(stringsBack->dictionary, strings.dictionary);
  }
}
