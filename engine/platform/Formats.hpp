#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Number texts with fixed, culture-independent separators ('.' for decimals, ',' for groups). Rounding is
// half away from zero on the exact value, as the game's number patterns expect.
class Formats {
 public:
  // "0.##" (for maxDecimals 2): at most maxDecimals decimals, trailing zeros dropped.
  static std::string UpToDecimals(double value, int maxDecimals);
  // "#,##0": rounded to an integer, thousands grouped with ','.
  static std::string Grouped(double value);
  // "G<digits>": at most `digits` significant digits; scientific ("1.5E+07") when the exponent is -5 or below
  // or at least `digits`.
  static std::string General(double value, int digits);
  // The default text of a 32-bit float: General with 7 digits.
  static std::string FloatText(float value);
  // The shortest text that reads back as the same double, in the general layout (scientific from E+15).
  static std::string DoubleText(double value);
  // "D<minDigits>": the integer, zero-padded to at least minDigits digits.
  static std::string Padded(int64_t value, int minDigits);

  // Blanks around the number are allowed, as is a leading sign. False (and `out` untouched) when the
  // text is not a number or does not fit.
  static bool ParseInt(std::string_view text, int& out);
  static bool ParseFloat(std::string_view text, float& out);
};

}  // namespace eng
