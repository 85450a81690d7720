/*
 * Checks dates and time spans that count in ticks of 100 ns: building them from calendar parts,
 * turning them into text and back, and adding or subtracting. Invalid parts and unreadable text
 * give an empty optional, while arithmetic past either end stops at the limit.
 */
#include "engine/platform/DateTime.hpp"

#include <gtest/gtest.h>

using eng::DateTime;
using eng::TimeSpan;

TEST(DateTime, CalendarFieldsFromParts) {
  struct Case {
    // Weekdays count from Sunday as 0, so 31 December 2023 gives 0. For 29 February 2000 the day
    // of the year is 31 + 29 = 60.
    int y, m, d, dayOfYear, dayOfWeek;
  } cases[] = {{1, 1, 1, 1, 1},      {2000, 2, 29, 60, 2},   {2024, 10, 22, 296, 2},
               {2026, 6, 1, 152, 1}, {2023, 12, 31, 365, 0}, {9999, 12, 31, 365, 5}};
  for (auto& c : cases) {
    auto t = DateTime::FromParts(c.y, c.m, c.d, 13, 45, 30, 250);
    ASSERT_TRUE(t) << c.y;
    EXPECT_EQ(t->Year(), c.y);
    EXPECT_EQ(t->Month(), c.m);
    EXPECT_EQ(t->Day(), c.d);
    EXPECT_EQ(t->DayOfYear(), c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(t->DayOfWeek(), c.dayOfWeek) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(t->Hour(), 13);
    EXPECT_EQ(t->Minute(), 45);
    EXPECT_EQ(t->Second(), 30);
    EXPECT_EQ(t->Millisecond(), 250);
    EXPECT_DOUBLE_EQ(t->SecondsSinceMidnight(), 13 * 3600 + 45 * 60 + 30.25);
  }
  EXPECT_EQ(DateTime::FromParts(2000, 1, 1)->Ticks(), 630822816000000000);
  // 2023 is no leap year. Parts out of range are refused, not carried over into the next month or
  // day.
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(2026, 13, 1));
  EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 24));
}

TEST(DateTime, LargestDateIsCutToWholeSecondsByItsText) {
  EXPECT_EQ(DateTime::Max().ToInvariantString(), "12/31/9999 23:59:59");
  auto back = DateTime::ParseInvariant(DateTime::Max().ToInvariantString());
  ASSERT_TRUE(back);
  EXPECT_NE(*back, DateTime::Max());
  // The text has no fraction, so the last 9,999,999 ticks of the final second are lost on the way
  // back.
  EXPECT_EQ(back->Ticks(), DateTime::MaxTicks - 9'999'999);
  EXPECT_EQ(DateTime::Min().ToInvariantString(), "01/01/0001 00:00:00");
  EXPECT_EQ(DateTime::ParseInvariant(DateTime::Min().ToInvariantString()), DateTime::Min());
}

TEST(DateTime, ParsesTheInvariantFormsOnly) {
  DateTime noon = *DateTime::FromParts(2026, 6, 1, 12, 0, 0);
  EXPECT_EQ(DateTime::ParseInvariant("06/01/2026 12:00:00"), noon);
  EXPECT_EQ(DateTime::ParseInvariant(" 6/1/2026 12:00 "), noon);
  EXPECT_EQ(DateTime::ParseInvariant("2026-06-01T12:00"), noon);
  EXPECT_EQ(DateTime::ParseInvariant("6/1/2026"), noon.Date());
  EXPECT_EQ(DateTime::ParseInvariant("06/01/2026 12:00:00.5")->Millisecond(), 500);
  // The slash form takes one-digit months and days but needs a four-digit year, while the dashed
  // form needs two digits for both. Hour 24 is refused as well.
  for (const char* bad : {"", "garbage", "13/01/2026 00:00:00", "02/30/2026 00:00:00", "06/01/2026 24:00:00",
                          "06/01/2026 12:00:00 extra", "06/01/26 12:00:00", "06/01/2026 12:60", "2026-6-1"})
    EXPECT_FALSE(DateTime::ParseInvariant(bad)) << bad;
}

TEST(DateTime, ArithmeticSaturatesAtTheEnds) {
  EXPECT_EQ(DateTime::Max() + TimeSpan::FromDays(1), DateTime::Max());
  EXPECT_EQ(DateTime::Min() - TimeSpan::FromDays(1), DateTime::Min());
  DateTime a = *DateTime::FromParts(2026, 2, 28, 23, 0, 0);
  EXPECT_EQ((a + TimeSpan::FromHours(2)).ToInvariantString(), "03/01/2026 01:00:00");
  EXPECT_EQ((a + TimeSpan::FromHours(2)) - a, TimeSpan::FromHours(2));
}

TEST(TimeSpan, ConstantText) {
  EXPECT_EQ(TimeSpan().ToString(), "00:00:00");
  // 90061.5 s is 86400 + 3600 + 60 + 1.5, hence one day, one hour, one minute and 1.5 seconds. A
  // fraction is written with seven digits, or left out when it is zero.
  EXPECT_EQ(TimeSpan::FromSeconds(90061.5).ToString(), "1.01:01:01.5000000");
  EXPECT_EQ(TimeSpan::FromSeconds(-1.5).ToString(), "-00:00:01.5000000");
  EXPECT_EQ(TimeSpan(1).ToString(), "00:00:00.0000001");
  EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), std::numeric_limits<int64_t>::max());
  // The smallest value has no positive counterpart in 64 bits, so its text cannot be made by
  // simply negating it.
  EXPECT_EQ(TimeSpan(std::numeric_limits<int64_t>::min()).ToString(), "-10675199.02:48:05.4775808");
}
