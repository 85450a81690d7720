#pragma once
#include <string>
#include <vector>

namespace quarn {

// A named scale of big numbers ("Million" = 1e6 ... "Vigintillion" = 1e63) and its localisation terms.
struct NumberScale {
  std::string Name;
  double Multiple = 0;

  std::string ShortNameKey() const { return "Scale" + Name + "Short"; }
  std::string SingularNameKey() const { return "Scale" + Name + "Singular"; }
  std::string PluralNameKey() const { return "Scale" + Name + "Plural"; }

  // In increasing order; there is no thousand scale.
  static const std::vector<NumberScale>& List();
};

}  // namespace quarn
