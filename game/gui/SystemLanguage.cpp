/*
 * Turns the environment's locale settings into one of the game's language names. Detect tries the
 * variables in order and passes each value to FromLocale, whose empty answer means "try the next".
 */
#include "game/gui/SystemLanguage.hpp"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace quarn {

std::string SystemLanguage::FromLocale(std::string_view locale) {
  static constexpr std::pair<std::string_view, const char*> names[] = {
      {"en", "English"}, {"es", "Spanish"},  {"ar", "Arabic"},     {"fr", "French"},
      {"de", "German"},  {"it", "Italian"},  {"pt", "Portuguese"}, {"ru", "Russian"},
      {"tr", "Turkish"}, {"ja", "Japanese"}, {"ko", "Korean"}};
  // The code is the run of letters at the start, so "es_ES.UTF-8" gives "es", while "C" gives "c"
  // and matches no entry.
  size_t end = 0;
  while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
  std::string code(locale.substr(0, end));
  // The cast matters because a negative char is undefined for tolower.
  for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (auto& [iso, name] : names)
    if (code == iso) return name;
  return {};
}

std::string SystemLanguage::Detect() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value) continue;
    std::string_view v(value);
    v = v.substr(0, v.find(':'));  // LANGUAGE lists fallbacks after colons
    std::string language = FromLocale(v);
    if (!language.empty()) return language;
  }
  return {};
}

}  // namespace quarn
