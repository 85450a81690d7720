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
// Big numbers get their scale words and gifts their names and reminders from here while it lives. The
// player's choice of language is kept in the preferences and restored at the next start; before any
// choice the device's language is used when the game has its terms, else English.
class Localization {
 public:
  static constexpr const char* Folder = "loc";
  static constexpr const char* LanguagesAsset = "loc/LocalizationLanguages.json";
  static constexpr const char* DefaultLanguage = "English";
  static constexpr const char* LanguageKey = "Language";  // the preference holding the choice

  // `systemLanguage`: the device's language ("Spanish"), or empty.
  explicit Localization(eng::Engine& engine, std::string systemLanguage = {});
  ~Localization();
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Languages with a term file, English first.
  const std::vector<std::string>& Languages() const { return languages_; }
  const std::string& CurrentLanguage() const { return current_; }
  // False (and nothing changes) for a language without a term file.
  bool SetLanguage(std::string_view language);
  // The player's choice (the settings): SetLanguage, and kept in the preferences for later starts.
  bool ChooseLanguage(std::string_view language);
  // A language's name in that language (its term "LanguageName"), for a language picker; the
  // language's own name when the term is missing.
  std::string NativeName(std::string_view language) const;
  // The language used when the player has chosen none (or a stored choice is unusable).
  std::string FallbackLanguage() const;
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
  // The set list's switch for title texts: a baseline-anchored text of a language with a set is
  // anchored at its top instead (its fonts' baselines differ too much for titles).
  bool ReallySpecificFixesForTitles() { return LoadSets() && titleFixes_; }

 private:
  void LoadTerms();
  void RestoreLanguage();
  bool LoadSets();

  eng::Engine& engine_;
  std::string systemLanguage_;
  std::vector<std::string> languages_;
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> terms_;
  std::string current_ = DefaultLanguage;
  unsigned version_ = 1;
  bool setsLoaded_ = false;
  bool titleFixes_ = false;
  std::vector<CharacterSet> sets_;
};

}  // namespace quarn
