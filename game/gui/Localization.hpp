#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {
class Engine;
}

namespace quarn {

// One set of languages that share a font.
struct CharacterSet {
  std::vector<std::string> Languages;
  std::string FontPath;
  int AtlasWidth = 0, AtlasHeight = 0, Padding = 5;
  std::string Name() const;
};

// The game's languages and their term tables ("loc/<Language>.json", flat {"term": "text"}), the
// current language and the character set of each language ("loc/LocalizationLanguages.json"; the
// engine's font registry reads the same list for the fonts themselves). Changing the
// language bumps Version, which every text source checks at the end of the frame to refresh itself.
// Big numbers get their scale words and gifts their names and reminders from here while it lives.
class Localization {
 public:
  static constexpr const char* Folder = "loc";
  static constexpr const char* LanguagesAsset = "loc/LocalizationLanguages.json";
  static constexpr const char* DefaultLanguage = "English";

  explicit Localization(eng::Engine& engine);
  ~Localization();
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Languages with a term file, English first.
  const std::vector<std::string>& Languages() const { return languages_; }
  const std::string& CurrentLanguage() const { return current_; }
  // False (and nothing changes) for a language without a term file.
  bool SetLanguage(std::string_view language);
  unsigned Version() const { return version_; }
  bool RTL() const { return current_ == "Arabic"; }

  // The translation in the current language; empty when the term is missing.
  std::string Translate(std::string_view term) const;
  std::string TranslateIn(std::string_view language, std::string_view term) const;
  bool Has(std::string_view language, std::string_view term) const;
  const std::unordered_map<std::string, std::string>* Terms(std::string_view language) const;

  // The character set of a language, loading the set list on first use (a missing list is warned
  // about and tried again at the next call).
  const CharacterSet* FindCharacterSet(std::string_view language);

 private:
  void LoadTerms();
  bool LoadSets();

  eng::Engine& engine_;
  std::vector<std::string> languages_;
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> terms_;
  std::string current_ = DefaultLanguage;
  unsigned version_ = 1;
  bool setsLoaded_ = false;
  std::vector<CharacterSet> sets_;
};

}  // namespace quarn
