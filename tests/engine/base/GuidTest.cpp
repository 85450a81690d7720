/*
 * Checks that 128 given bits become a version 4 GUID, and that its text forms parse back to the
 * same value while malformed text is refused.
 */
#include "engine/base/Guid.hpp"

#include <gtest/gtest.h>

#include <regex>

TEST(Guid, TextIsLowercaseGroupedHexWithVersionFour) {
  // Two digits are overwritten: the c of cdef becomes the version 4, and the f of fedc becomes b
  // because its top two bits are forced to 10.
  eng::Guid g = eng::Guid::FromRandomBits(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull);
  EXPECT_EQ(g.ToString(), "01234567-89ab-4def-bedc-ba9876543210");
  EXPECT_EQ(g.ToHex(), "0123456789ab4defbedcba9876543210");
  EXPECT_EQ(eng::Guid::Parse(g.ToString()), g);
  EXPECT_EQ(eng::Guid::Parse("0123456789AB4DEFBEDCBA9876543210"), g);
  EXPECT_FALSE(eng::Guid::Parse("01234567-89ab-4def-bedc-ba987654321"));
  EXPECT_FALSE(eng::Guid::Parse("01234567+89ab-4def-bedc-ba9876543210"));
  EXPECT_FALSE(eng::Guid::Parse("0123456789ab4defbedcba987654321g"));
}

TEST(Guid, RandomOnesDiffer) {
  std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::string a = eng::Guid::NewRandom().ToString(), b = eng::Guid::NewRandom().ToString();
  EXPECT_TRUE(std::regex_match(a, shape)) << a;
  EXPECT_NE(a, b);
}
