/*
 * Builds the local time from calendar fields, then adds the sub-second part in 100-ns ticks.
 */
#include "engine/platform/WallClock.hpp"

#include <chrono>
#include <ctime>

namespace eng {

DateTime SystemWallClock::Now() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0; a leap second, 60, is held at 59.
  auto date = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, local.tm_sec < 60 ? local.tm_sec : 59);
  if (!date) return DateTime::Min();
  int64_t nanos = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
  // Times before the epoch leave a negative remainder.
  if (nanos < 0) nanos += 1'000'000'000;
  return *date + TimeSpan(nanos / 100);
}

}  // namespace eng
