#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace quarn {

// A quantity that may grow far beyond the integers, shown as a short decimal and a scale word.
class BigNum {
 public:
  using Translator = std::function<std::string(std::string_view term)>;

  double Value = 0;

  constexpr BigNum() = default;
  constexpr BigNum(double value) : Value(value) {}  // NOLINT: converts implicitly, like the number itself
  constexpr BigNum(int value) : Value(value) {}     // NOLINT

  static constexpr BigNum Zero() { return BigNum(0.0); }
  static constexpr BigNum Inf() { return BigNum(std::numeric_limits<double>::infinity()); }

  friend BigNum operator+(BigNum a, BigNum b) { return a.Value + b.Value; }
  friend BigNum operator-(BigNum a, BigNum b) { return a.Value - b.Value; }
  friend BigNum operator*(BigNum a, BigNum b) { return a.Value * b.Value; }
  friend BigNum operator/(BigNum a, BigNum b) { return a.Value / b.Value; }
  friend BigNum operator^(BigNum a, BigNum b) { return std::pow(a.Value, b.Value); }  // a to the power b
  BigNum operator-() const { return -Value; }
  friend bool operator==(BigNum a, BigNum b) { return a.Value == b.Value; }
  friend auto operator<=>(BigNum a, BigNum b) { return a.Value <=> b.Value; }

  double Round() const;  // halves go to the even neighbour
  double Floor() const { return std::floor(Value); }
  static BigNum Min(BigNum a, BigNum b) { return a.Value <= b.Value ? a : b; }
  static BigNum Max(BigNum a, BigNum b) { return a.Value >= b.Value ? a : b; }

  // Index in NumberScale::List() of the largest scale not above the value; -1 below one million.
  int GetScale() const;
  std::string ToString() const { return ToString(false); }
  std::string ToShortString() const { return ToString(true); }
  std::string ToString(bool shortScale) const;

  // "0.##" below 1000, "#,##0" from there.
  static std::string FormatNumber(double value);

  // Scale words come from the localisation service through this hook; each term is translated once and
  // cached for the rest of the process, so a later language change keeps the words already shown.
  static void SetTranslator(Translator translator);
  static std::string GetTranslation(const std::string& term);
  // Empties the cache (tests, and a deliberate reload of the localisation).
  static void ClearTranslations();
};

}  // namespace quarn

template <>
struct std::hash<quarn::BigNum> {
  size_t operator()(const quarn::BigNum& n) const { return std::hash<double>{}(n.Value); }
};
