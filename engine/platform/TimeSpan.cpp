/*
 * Converts seconds to ticks and formats ticks as text, with care at both ends of the 64-bit range.
 */
#include "engine/platform/TimeSpan.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace eng {

TimeSpan TimeSpan::FromSeconds(double seconds) {
  if (std::isnan(seconds)) return TimeSpan();
  double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
  // 2^63 is exactly representable; anything at or beyond it saturates.
  constexpr double limit = 9223372036854775808.0;
  // Casting a double outside the int64_t range is undefined behaviour, so both limits are tested
  // before the cast.
  if (ticks >= limit) return TimeSpan(std::numeric_limits<int64_t>::max());
  if (ticks <= -limit) return TimeSpan(std::numeric_limits<int64_t>::min());
  return TimeSpan(static_cast<int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
  // Work on the magnitude as unsigned so the most negative value stays exact.
  bool negative = ticks_ < 0;
  uint64_t t = negative ? uint64_t(0) - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  // Each division takes the largest unit and the remainder goes on to the next. 93784.5 seconds
  // gives 1 day, 2 hours, 3 minutes, 4 seconds and 5000000 ticks, printed as 1.02:03:04.5000000.
  uint64_t days = t / TicksPerDay;
  t %= TicksPerDay;
  unsigned hours = static_cast<unsigned>(t / TicksPerHour);
  t %= TicksPerHour;
  unsigned minutes = static_cast<unsigned>(t / TicksPerMinute);
  t %= TicksPerMinute;
  unsigned seconds = static_cast<unsigned>(t / TicksPerSecond);
  unsigned fraction = static_cast<unsigned>(t % TicksPerSecond);

  char buf[64];
  int n = 0;
  if (negative) buf[n++] = '-';
  if (days > 0) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", hours, minutes, seconds);
  if (fraction > 0) std::snprintf(buf + n, sizeof buf - n, ".%07u", fraction);
  return buf;
}

}  // namespace eng
