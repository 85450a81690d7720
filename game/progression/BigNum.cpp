/*
 * Turns a double into display text by finding its scale, dividing by that scale's multiple and
 * appending a translated word. ToString drives the other methods here except Round, which stands
 * alone. The translator and its cache are shared by the whole process, so changing the translator
 * leaves cached words in place until ClearTranslations runs.
 */
#include "game/progression/BigNum.hpp"

#include <unordered_map>

#include "engine/platform/Formats.hpp"
#include "game/progression/NumberScale.hpp"

namespace quarn {
namespace {

struct Translations {
  BigNum::Translator translator;
  std::unordered_map<std::string, std::string> cache;
};

Translations& State() {
  static Translations state;
  return state;
}

}  // namespace

// Examples: 2.5 has the even floor 2 and stays 2, 3.5 goes to 4, and -2.5 has the floor -3 and
// goes to -2.
double BigNum::Round() const {
  double floor = std::floor(Value);
  double diff = Value - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int BigNum::GetScale() const {
  const auto& list = NumberScale::List();
  int scale = -1;
  // Stops at the first multiple above the value, so the list must be in ascending order.
  for (size_t i = 0; i < list.size() && list[i].Multiple <= Value; ++i) scale = static_cast<int>(i);
  return scale;
}

std::string BigNum::FormatNumber(double value) {
  return value < 1000 ? eng::Formats::UpToDecimals(value, 2) : eng::Formats::Grouped(value);
}

std::string BigNum::ToString(bool shortScale) const {
  if (Value == std::numeric_limits<double>::infinity()) return eng::Formats::DoubleText(Value);
  int s = GetScale();
  if (s < 0) return FormatNumber(Value);
  const NumberScale& scale = NumberScale::List()[static_cast<size_t>(s)];
  double v = Value / scale.Multiple;
  if (v > 1e6) return eng::Formats::General(v, 4);
  std::string text = FormatNumber(v);
  // The singular is chosen from the formatted text, so 1.001 shows as "1" and takes it too.
  std::string term = shortScale    ? scale.ShortNameKey()
                     : text == "1" ? scale.SingularNameKey()
                                   : scale.PluralNameKey();
  return text + " " + GetTranslation(term);
}

void BigNum::SetTranslator(Translator translator) {
  State().translator = std::move(translator);
}

std::string BigNum::GetTranslation(const std::string& term) {
  auto& state = State();
  if (auto it = state.cache.find(term); it != state.cache.end()) return it->second;
  // Without a localisation service there is nothing to cache; a later one fills the cache.
  if (!state.translator) return std::string();
  return state.cache.emplace(term, state.translator(term)).first->second;
}

void BigNum::ClearTranslations() {
  State().cache.clear();
}

}  // namespace quarn
