/*
 * Checks a start text by shape first, then digits, then calendar ranges, since each stage relies
 * on the one before.
 */
#include "app/StartDate.hpp"

namespace quarn {

namespace {
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

int DaysIn(int year, int month) {
  static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // So 2000 and 2024 are leap years, while 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : Days[month - 1];
}
}  // namespace

bool StartDate::IsValid(std::string_view text) {
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
    return false;
  int year, month, day, hour, minute;
  // The length test above keeps these fixed offsets in bounds.
  if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
      !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute))
    return false;
  // The month must be in range before DaysIn() uses it as an index.
  if (year < 1 || month < 1 || month > 12 || hour > 23 || minute > 59) return false;
  return day >= 1 && day <= DaysIn(year, month);
}

}  // namespace quarn
