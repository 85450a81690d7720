#pragma once
#include <string_view>

namespace quarn {

// The wall-clock start a run is given: "YYYY-MM-DDTHH:MM", a real calendar date (leap years
// included) between the years 1 and 9999.
class StartDate {
 public:
  static bool IsValid(std::string_view text);
};

}  // namespace quarn
