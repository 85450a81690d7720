/*
 * Converts between calendar dates, text and a single count of ticks since 0001-01-01.
 * DaysFromCivil and ToCivil are inverses and carry the calendar arithmetic; both count years from
 * March, which puts the leap day last. The time-of-day parts come straight from remainders of the
 * tick count. Parsing walks a cursor over the text and leaves the date's range checks to
 * FromParts, so a date that does not exist is refused there.
 */
#include "engine/platform/DateTime.hpp"

#include <cstdio>

namespace eng {
namespace {

// Days since 0001-01-01 of a proleptic Gregorian date (after H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February belong to the year that began the March before.
  y -= m <= 2;
  // Rounds down for negative years too, where plain division would round towards zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Months run from March = 0 to February = 11, and (153 * month + 2) / 5 is the number of days
  // before each: 31 for April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 0001-01-01 the year becomes 0, doy and doe are 306, and 306 - 719468 + 719162 gives day 0.
  return era * 146097 + doe - 719468 + 719162;  // shift the 1970 epoch to 0001-01-01
}

// A small cursor over the text being parsed.
struct Cursor {
  std::string_view text;
  size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  // Moves only on a match, so callers can try one separator after another.
  bool Eat(char c) {
    if (AtEnd() || text[pos] != c) return false;
    ++pos;
    return true;
  }
  // Reads between minDigits and maxDigits decimal digits.
  bool Number(int minDigits, int maxDigits, int& out) {
    int value = 0, n = 0;
    while (n < maxDigits && !AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + (text[pos++] - '0');
      ++n;
    }
    out = value;
    return n >= minDigits;
  }
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Parses "H:mm[:ss[.fffffff]]" into ticks since midnight.
bool ParseTime(Cursor& c, int64_t& ticks) {
  int h = 0, mi = 0, s = 0;
  if (!c.Number(1, 2, h) || !c.Eat(':') || !c.Number(2, 2, mi)) return false;
  // Seconds may be left out, but a second colon must be followed by two digits.
  if (c.Eat(':') && !c.Number(2, 2, s)) return false;
  int64_t fraction = 0;
  if (c.Eat('.')) {
    int digits = 0;
    while (!c.AtEnd() && c.text[c.pos] >= '0' && c.text[c.pos] <= '9' && digits < 7) {
      fraction = fraction * 10 + (c.text[c.pos++] - '0');
      ++digits;
    }
    if (digits == 0) return false;
    // Pads to seven digits, so .5 becomes 5000000. An eighth digit is left unread, and
    // ParseInvariant then refuses the text.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  if (h > 23 || mi > 59 || s > 59) return false;
  ticks =
      h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute + s * TimeSpan::TicksPerSecond + fraction;
  return true;
}

}  // namespace

bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Returns before the table is indexed; a bad month has 0 days.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  // The month is tested before DaysInMonth is asked, and 29 February passes only in a leap year.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                  minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                  millisecond * TimeSpan::TicksPerMillisecond;
  return DateTime(ticks);
}

DateTime::Civil DateTime::ToCivil() const {
  // H. Hinnant's civil_from_days, on days since 0000-03-01.
  const int64_t z = ticks_ / TimeSpan::TicksPerDay - 719162 + 719468;
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year. On the last day of an era,
  // 146096, this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, one
  // year too many.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Undoes the month formula of DaysFromCivil: day 31 gives (155 + 2) / 153 = 1, which is April.
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February move back to the following calendar year.
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int DateTime::Year() const {
  return ToCivil().year;
}
int DateTime::Month() const {
  return ToCivil().month;
}
int DateTime::Day() const {
  return ToCivil().day;
}
int DateTime::Hour() const {
  // The operators run left to right: first the ticks within the day, then the whole hours in them.
  // The smaller units work the same way.
  return static_cast<int>(ticks_ % TimeSpan::TicksPerDay / TimeSpan::TicksPerHour);
}
int DateTime::Minute() const {
  return static_cast<int>(ticks_ % TimeSpan::TicksPerHour / TimeSpan::TicksPerMinute);
}
int DateTime::Second() const {
  return static_cast<int>(ticks_ % TimeSpan::TicksPerMinute / TimeSpan::TicksPerSecond);
}
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ % TimeSpan::TicksPerSecond / TimeSpan::TicksPerMillisecond);
}

int DateTime::DayOfYear() const {
  Civil c = ToCivil();
  // Counts from 1, so 1 March is day 60, or 61 in a leap year.
  return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1) + 1);
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
  // Sunday is 0; day 0 gives 1, the Monday.
  return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay);
}
TimeSpan DateTime::TimeOfDay() const {
  return TimeSpan(ticks_ % TimeSpan::TicksPerDay);
}
double DateTime::SecondsSinceMidnight() const {
  return TimeOfDay().TotalSeconds();
}

// Saturates instead of leaving the range. The upper limit is compared before adding, as the sum
// itself could overflow; 5 ticks plus -8 give Min().
DateTime DateTime::operator+(TimeSpan span) const {
  int64_t d = span.Ticks();
  if (d > 0 && ticks_ > MaxTicks - d) return Max();
  if (d < 0 && ticks_ < -d) return Min();
  return DateTime(ticks_ + d);
}

// Month first, 24-hour clock, whatever the locale. Fractions of a second are dropped, so reading
// the text back with ParseInvariant loses them.
std::string DateTime::ToInvariantString() const {
  Civil c = ToCivil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, Hour(), Minute(),
                Second());
  return buf;
}

// The first separator picks the form: month/day/year with a slash, year-month-day with a dash. The
// dash form needs exactly four year digits, so 99-01-02 is refused.
std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
  Cursor c{Trim(text)};
  int a = 0, b = 0, year = 0;
  int month = 0, day = 0;
  if (!c.Number(1, 4, a)) return std::nullopt;
  if (c.Eat('/')) {
    month = a;
    if (!c.Number(1, 2, day) || !c.Eat('/') || !c.Number(4, 4, year)) return std::nullopt;
  } else if (c.pos == 4 && c.Eat('-')) {
    year = a;
    if (!c.Number(2, 2, b) || !c.Eat('-') || !c.Number(2, 2, day)) return std::nullopt;
    month = b;
  } else {
    return std::nullopt;
  }
  auto date = FromParts(year, month, day);
  if (!date) return std::nullopt;
  int64_t time = 0;
  // A date alone means midnight. After it comes a space or a T, then any further spaces, and the
  // time must use up the rest of the text.
  if (!c.AtEnd()) {
    if (!c.Eat(' ') && !c.Eat('T')) return std::nullopt;
    while (c.Eat(' ')) {
    }
    if (!ParseTime(c, time) || !c.AtEnd()) return std::nullopt;
  }
  return DateTime(date->Ticks() + time);
}

}  // namespace eng
