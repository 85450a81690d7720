#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/TimeSpan.hpp"

namespace eng {

// A local wall-clock date-time in 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian), with no
// time zone attached.
class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Ticks outside [0, MaxTicks] are clamped.
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks) {}
  // Nullopt when a part is out of range (month 13, 30 February, hour 24, ...).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0);

  static constexpr DateTime Min() { return DateTime(0); }
  static constexpr DateTime Max() { return DateTime(MaxTicks); }

  constexpr int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfYear() const;  // 1 = 1 January
  int DayOfWeek() const;  // 0 = Sunday
  DateTime Date() const;  // midnight of the same day
  TimeSpan TimeOfDay() const;
  double SecondsSinceMidnight() const;
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // "MM/dd/yyyy HH:mm:ss": no fraction of a second, so Max() does not survive a round trip.
  std::string ToInvariantString() const;
  // Accepts "M/d/yyyy", optionally followed by " H:mm", ":ss" and a fraction ".fffffff", and the ISO forms
  // "yyyy-MM-dd" and "yyyy-MM-ddTHH:mm[:ss]". Surrounding blanks are ignored. Nullopt for anything else.
  static std::optional<DateTime> ParseInvariant(std::string_view text);

  // Both saturate at Min() and Max().
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  struct Civil {
    int year, month, day;
  };
  Civil ToCivil() const;

  int64_t ticks_ = 0;
};

}  // namespace eng
