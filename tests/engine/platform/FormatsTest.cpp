/*
 * Pins down how numbers become text and how text is read back, using tables of values at the edges
 * where rounding, notation or range changes. Parsers return false for bad input and otherwise
 * store the value in their second argument.
 */
#include "engine/platform/Formats.hpp"

#include <gtest/gtest.h>

#include <limits>

using eng::Formats;

TEST(Formats, FloatTextHasSevenSignificantDigits) {
  struct Case {
    float value;
    // Scientific form starts once the exponent reaches 7 or falls below -4. The literal 9999999.5f
    // is already 10000000 as a float, since neighbouring floats are 1 apart there.
    const char* text;
  } cases[] = {{0.f, "0"},
               {0.1f, "0.1"},
               {1.5f, "1.5"},
               {-2.5f, "-2.5"},
               {100.f, "100"},
               {1234567.f, "1234567"},
               {12345678.f, "1.234568E+07"},
               {0.0001f, "0.0001"},
               {0.00001f, "1E-05"},
               {123.456f, "123.456"},
               {3.4028235e38f, "3.402823E+38"},
               {9999999.5f, "1E+07"}};
  for (auto& c : cases) EXPECT_EQ(Formats::FloatText(c.value), c.text) << c.value;
  EXPECT_EQ(Formats::FloatText(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(Formats, GeneralSwitchesToScientificAtThePrecision) {
  EXPECT_EQ(Formats::General(1e7, 4), "1E+07");
  EXPECT_EQ(Formats::General(9999.4, 4), "9999");
  // Rounding to four digits comes before the choice of form: 9999.5 becomes 10000, whose exponent
  // 4 equals the precision.
  EXPECT_EQ(Formats::General(9999.5, 4), "1E+04");
  EXPECT_EQ(Formats::General(1234.5, 4), "1235");
  EXPECT_EQ(Formats::General(0.000123456, 4), "0.0001235");
}

TEST(Formats, UpToDecimalsRoundsHalfAwayFromZero) {
  struct Case {
    double value;
    // 0.125 is exact in binary and rounds up, but the double nearest to 0.995 lies slightly below
    // it and gives 0.99. A value that rounds to zero loses its minus sign.
    const char* text;
  } cases[] = {{123.456, "123.46"}, {0.125, "0.13"}, {-0.125, "-0.13"}, {1.1, "1.1"},
               {1000, "1000"},      {-0.001, "0"},   {0.995, "0.99"},   {999.999, "1000"}};
  for (auto& c : cases) EXPECT_EQ(Formats::UpToDecimals(c.value, 2), c.text) << c.value;
}

TEST(Formats, GroupedRoundsAndGroupsThousands) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0.4, "0"},
               {999, "999"},
               {999999, "999,999"},
               {12345.678, "12,346"},
               {-1234567.5, "-1,234,568"},
               {1e21, "1,000,000,000,000,000,000,000"}};
  // 1e21 is beyond a 64-bit integer, so grouping cannot go through one.
  for (auto& c : cases) EXPECT_EQ(Formats::Grouped(c.value), c.text) << c.value;
}

TEST(Formats, PaddedAndDoubleText) {
  EXPECT_EQ(Formats::Padded(5, 2), "05");
  // The sign does not count towards the width.
  EXPECT_EQ(Formats::Padded(-5, 2), "-05");
  EXPECT_EQ(Formats::Padded(123, 2), "123");
  EXPECT_EQ(Formats::DoubleText(100.5), "100.5");
  EXPECT_EQ(Formats::DoubleText(0.1), "0.1");
  EXPECT_EQ(Formats::DoubleText(123456789012345.0), "123456789012345");
  EXPECT_EQ(Formats::DoubleText(1e15), "1E+15");
}

TEST(Formats, ParseIntAcceptsOnlyWholeIntegersInRange) {
  int v = -99;
  EXPECT_TRUE(Formats::ParseInt("42", v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(Formats::ParseInt(" -7 ", v));
  EXPECT_EQ(v, -7);
  EXPECT_TRUE(Formats::ParseInt("+3", v));
  EXPECT_EQ(v, 3);
  for (const char* bad : {"", " ", "1.0", "2147483648", "abc", "++1", "1 2", "0x10"}) {
    EXPECT_FALSE(Formats::ParseInt(bad, v)) << bad;
    // A failed parse must leave the earlier value untouched.
    EXPECT_EQ(v, 3) << bad;
  }
}

TEST(Formats, ParseFloatReadsBackFloatText) {
  for (float f : {0.f, 1.5f, -0.25f, 12345678.f, 0.00001f, 3.4028235e38f, 1e-38f}) {
    float back = 0;
    ASSERT_TRUE(Formats::ParseFloat(Formats::FloatText(f), back)) << f;
    // Seven digits do not restore every float exactly: 12345678 comes back as 12345680, two float
    // steps away, and this comparison tolerates four.
    EXPECT_FLOAT_EQ(back, f);
  }
  float v = 0;
  EXPECT_TRUE(Formats::ParseFloat("Infinity", v));
  EXPECT_EQ(v, std::numeric_limits<float>::infinity());
  // "inf" and "nan" are refused although the C library would read them, and 1e999 is a failure
  // rather than infinity.
  for (const char* bad : {"", "abc", "inf", "nan", "1.5x", "--1", "1e999"})
    EXPECT_FALSE(Formats::ParseFloat(bad, v)) << bad;
}
