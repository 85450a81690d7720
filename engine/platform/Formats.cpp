/*
 * Turns numbers into text in a few fixed layouts and parses ints and floats. UpToDecimals and
 * Grouped take their digits from RoundFixed. General rounds a digit string itself and DoubleText
 * starts from the shortest round-trip digits; both leave the layout to ComposeGeneral. Rounding is
 * a carry through a long printed digit string, because printf itself normally rounds exact ties to
 * even and would turn 2.5 into 2 instead of 3.
 */
#include "engine/platform/Formats.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace eng {
namespace {

// Digits beyond the rounding position that are printed exactly; enough that a printed carry can never
// reach the rounding digit in practice.
constexpr int GuardDigits = 30;

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Adds one unit at the last digit of a decimal digit string; returns true when it overflowed ("99" -> "00").
bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  // An empty string also ends here, so a number with no decimals carries straight into its integer
  // part.
  return true;
}

void StripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Lays out significant digits d1d2d3... with value d1.d2d3 x 10^exponent in the general format.
std::string ComposeGeneral(bool negative, std::string digits, int exponent, int switchExponent) {
  StripTrailingZeros(digits);
  std::string out = negative ? "-" : "";
  // 0.0001 (exponent -4) stays plain, while 0.00001 becomes "1E-05". With a switchExponent of 7,
  // 1500000 stays plain and 15000000 becomes "1.5E+07".
  if (exponent > -5 && exponent < switchExponent) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      size_t intDigits = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
      } else {
        out.append(digits, 0, intDigits);
        out += '.';
        out.append(digits, intDigits, std::string::npos);
      }
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return out + exp;
}

// Fixed-point text of |value| rounded half away from zero to `decimals` decimals: integer and fraction
// digits.
void RoundFixed(double value, int decimals, std::string& intPart, std::string& fraction) {
  // The largest double has 309 integer digits; with the point, the guard digits and the
  // terminator, that leaves room for 59 decimals.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals + GuardDigits, std::fabs(value));
  std::string_view text(buf);
  size_t dot = text.find('.');
  intPart.assign(text.substr(0, dot));
  fraction.assign(text.substr(dot + 1, static_cast<size_t>(decimals)));
  // This digit alone decides, since nothing behind a 4 can lift it to a half. 1.005 is stored
  // slightly below its written value, so at two decimals the digit is a 4 and the result is 1.00.
  bool up = text[dot + 1 + static_cast<size_t>(decimals)] >= '5';
  if (!up) return;
  // 9.996 at two decimals: "99" becomes "00" and carries, "9" becomes "0" and carries, and the
  // inserted 1 gives "10" and "00".
  if (IncrementDigits(fraction) && IncrementDigits(intPart)) intPart.insert(intPart.begin(), '1');
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string Formats::UpToDecimals(double value, int maxDecimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  std::string intPart, fraction;
  RoundFixed(value, maxDecimals, intPart, fraction);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // -0.001 at two decimals rounds to zero and must not print as "-0".
  bool zero = intPart == "0" && fraction.empty();
  std::string out = value < 0 && !zero ? "-" : "";
  out += intPart;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

std::string Formats::Grouped(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  std::string intPart, fraction;
  RoundFixed(value, 0, intPart, fraction);
  std::string out = value < 0 && intPart != "0" ? "-" : "";
  // The first group takes what the threes leave over: one digit of 1234567, giving "1,234,567".
  // For 123456 nothing is left over, and a lead of 0 would put a comma in front.
  size_t lead = intPart.size() % 3 == 0 ? 3 : intPart.size() % 3;
  out.append(intPart, 0, lead);
  for (size_t i = lead; i < intPart.size(); i += 3) {
    out += ',';
    out.append(intPart, i, 3);
  }
  return out;
}

std::string Formats::General(double value, int digits) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // Negative zero ends here too and prints without a sign.
  if (value == 0) return "0";
  if (digits < 1) digits = 1;
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1 + GuardDigits, std::fabs(value));
  std::string_view text(buf);
  size_t e = text.find('e');
  std::string all;
  all += text[0];
  all.append(text.substr(2, e - 2));
  int exponent = std::atoi(buf + e + 1);
  std::string kept = all.substr(0, static_cast<size_t>(digits));
  if (all[static_cast<size_t>(digits)] >= '5' && IncrementDigits(kept)) {
    // The kept digits were all nines: 9.9999999 at 7 digits leaves "0000000", which becomes
    // "1000000" with the exponent one higher and is laid out as "10".
    kept.insert(kept.begin(), '1');
    kept.pop_back();
    ++exponent;
  }
  return ComposeGeneral(value < 0, kept, exponent, digits);
}

std::string Formats::FloatText(float value) {
  // Widening to double is exact, and seven digits hide the float's own error: 0.1f is about
  // 0.10000000149 and prints "0.1".
  return General(value, 7);
}

std::string Formats::DoubleText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = text.find('e');
  std::string digits;
  digits += text[0];
  // A single digit comes without a point, as in "1e+20"; e is then 1 and there is nothing more to
  // copy.
  if (e > 1) digits.append(text.substr(2, e - 2));
  // to_chars writes no terminator: read the exponent within the written range only.
  int exponent = 0;
  const char* expBegin = buf + e + 1;
  // from_chars accepts a minus sign but no plus.
  if (expBegin < res.ptr && *expBegin == '+') ++expBegin;
  std::from_chars(expBegin, res.ptr, exponent);
  return ComposeGeneral(value < 0, digits, exponent, 15);
}

std::string Formats::Padded(int64_t value, int minDigits) {
  // Negating the smallest int64_t would overflow, so the magnitude is formed in unsigned
  // arithmetic. The sign does not count towards minDigits: -5 with 3 gives "-005".
  uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

bool Formats::ParseInt(std::string_view text, int& out) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  int value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" fails, and 2147483648 fails with a range error.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool Formats::ParseFloat(std::string_view text, float& out) {
  text = TrimBlanks(text);
  bool negative = false;
  // Taking the sign off first lets "-Infinity" share the test below. Before "NaN" a sign is
  // accepted and has no effect.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text == "Infinity" || text == "\xE2\x88\x9E") {
    out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (text == "NaN") {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  // Only plain decimal or exponent forms; from_chars would also take "inf" and "nan".
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return false;
  float value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // "1e50" is beyond a float's range and fails here instead of becoming infinity.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
  out = negative ? -value : value;
  return true;
}

}  // namespace eng
