/*
 * Supplies one ordered table of large-number names, built on the first call and then shared by
 * reference for the rest of the program.
 */
#include "game/progression/NumberScale.hpp"

namespace quarn {

const std::vector<NumberScale>& NumberScale::List() {
  // Each entry is 1000 times the one before: index 0 is 1e6 and index 19 is 1e63. The names also
  // form the localisation keys, such as ScaleMillionShort, so renaming one changes the terms
  // looked up.
  static const std::vector<NumberScale> list = {{"Million", 1e6},          {"Billion", 1e9},
                                                {"Trillion", 1e12},        {"Quadrillion", 1e15},
                                                {"Quintillion", 1e18},     {"Sextillion", 1e21},
                                                {"Septillion", 1e24},      {"Octillion", 1e27},
                                                {"Nonillion", 1e30},       {"Decillion", 1e33},
                                                {"Undecillion", 1e36},     {"Duodecillion", 1e39},
                                                {"Tredecillion", 1e42},    {"Quattuordecillion", 1e45},
                                                {"Quindecillion", 1e48},   {"Sexdecillion", 1e51},
                                                {"Septendecillion", 1e54}, {"Octodecillion", 1e57},
                                                {"Novemdecillion", 1e60},  {"Vigintillion", 1e63}};
  return list;
}

}  // namespace quarn
