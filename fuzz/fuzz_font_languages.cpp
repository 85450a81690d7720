#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Json.hpp"
#include "engine/text/FontRegistry.hpp"
#include "fuzz/FuzzInput.hpp"

// Reads arbitrary JSON as the "LocalizationLanguages" resource, and checks that every language a
// well-formed set lists gets a named font, whatever files it names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto doc = fuzz::JsonInput(data, size);
  if (!doc) return 0;
  eng::FontRegistry fonts({std::string(QUARN_SOURCE_DIR) + "/content"});
  fonts.LoadLanguages(*doc);
  const auto sets = doc->find("LanguageSets");
  if (!doc->is_object() || sets == doc->end() || !sets->is_array()) return 0;
  for (const eng::Json& set : *sets) {
    if (!set.is_object() || !set.contains("Languages") || !set["Languages"].is_array()) continue;
    for (const eng::Json& language : set["Languages"])
      if (language.is_string() && fonts.Name(fonts.ForLanguage(language.get<std::string>())).empty())
        std::abort();
  }
  return 0;
}
