#pragma once
#include <string>
#include <string_view>

namespace quarn {

// The device's language, as the localisation names languages ("Spanish"), for the first start before
// the player has chosen one.
class SystemLanguage {
 public:
  // The language of a POSIX locale or a language tag ("es_ES.UTF-8", "ar-EG", "en"); empty for "C",
  // "POSIX", an empty text or a language the game has no name for.
  static std::string FromLocale(std::string_view locale);
  // The desktop's language from the environment (LANGUAGE's first entry, then LC_ALL, LC_MESSAGES
  // and LANG, the first that names a language); empty when none does.
  static std::string Detect();
};

}  // namespace quarn
