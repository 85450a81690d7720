/*
 * Defines a duration as one signed 64-bit tick count, with conversions, arithmetic and ordering
 * all working on that count.
 */
#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace eng {

// A signed duration in 100-ns ticks.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  // Saturates at the representable range; NaN gives zero.
  static TimeSpan FromSeconds(double seconds);
  // Unlike FromSeconds, this does not saturate: the product must fit in int64_t. For FromDays that
  // allows up to 10675199 days either way.
  static constexpr TimeSpan FromHours(int64_t hours) { return TimeSpan(hours * TicksPerHour); }
  static constexpr TimeSpan FromDays(int64_t days) { return TimeSpan(days * TicksPerDay); }

  constexpr int64_t Ticks() const { return ticks_; }
  // The cast comes before the division to keep the fraction: 15000000 ticks give 1.5, not 1.
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }

  // The constant form: [-][d.]hh:mm:ss[.fffffff]
  std::string ToString() const;

  // Sums, differences and negations must also stay within int64_t, as signed overflow is
  // undefined.
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  // Compares tick counts, and also supplies == and !=.
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace eng
