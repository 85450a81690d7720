/*
 * Holds one table of terms per language, read from JSON files when the object is built, and
 * answers translations from the current language's table. Construction loads the terms, picks the
 * stored or fallback language, then hands BigNum and Gift translators that call back into this
 * object; the destructor takes them away. A change of language raises version_ and clears BigNum's
 * translations. The character sets with their fonts come from a separate file, read when a set is
 * first looked up.
 */
#include "game/gui/Localization.hpp"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/progression/BigNum.hpp"
#include "game/progression/Gift.hpp"

namespace quarn {

std::string CharacterSet::Name() const {
  std::string name;
  for (const std::string& l : Languages) name += (name.empty() ? "" : " ") + l;
  return name;
}

Localization::Localization(eng::Engine& engine, std::string systemLanguage)
    : engine_(engine), systemLanguage_(std::move(systemLanguage)) {
  // Terms come first, since RestoreLanguage accepts a language only if it has a table.
  LoadTerms();
  RestoreLanguage();
  BigNum::ClearTranslations();
  // Translate reads current_ at each call, so the translators follow a language change without
  // being set again.
  BigNum::SetTranslator([this](std::string_view term) { return Translate(term); });
  Gift::SetTranslator(engine_, [this](std::string_view term) { return Translate(term); });
}

// The translators hold this object's address, so they must go before it does.
Localization::~Localization() {
  Gift::SetTranslator(engine_, nullptr);
  BigNum::SetTranslator(nullptr);
  BigNum::ClearTranslations();
}

void Localization::LoadTerms() {
  const std::string suffix = ".json";
  for (const std::string& file : engine_.Assets().List(Folder, suffix)) {
    // A path ending in "/French.json" becomes "French", and that is the language's name from here
    // on.
    std::string name = file.substr(file.find_last_of('/') + 1);
    name.resize(name.size() - suffix.size());
    if (name == "LocalizationLanguages") continue;
    const eng::Json* doc = engine_.Assets().Data(std::string(Folder) + "/" + name + suffix);
    if (!doc || !doc->is_object()) {
      eng::Log::Error("Term file " + file + " is not a JSON object");
      continue;
    }
    // The table is created even if the file holds no strings, so the language can still be chosen.
    auto& table = terms_[name];
    for (auto it = doc->begin(); it != doc->end(); ++it)
      if (it.value().is_string()) table[it.key()] = it.value().get<std::string>();
    languages_.push_back(name);
  }
  // Moves the default language to the front; being stable, the sort leaves the others in the order
  // they were listed.
  std::stable_sort(languages_.begin(), languages_.end(), [](const std::string& a, const std::string& b) {
    return (a == DefaultLanguage) > (b == DefaultLanguage);
  });
}

std::string Localization::NativeName(std::string_view language) const {
  std::string name = TranslateIn(language, "LanguageName");
  return name.empty() ? std::string(language) : name;
}

std::string Localization::FallbackLanguage() const {
  if (!systemLanguage_.empty() && terms_.count(systemLanguage_)) return systemLanguage_;
  return DefaultLanguage;
}

// The stored choice, when it names a language with terms; otherwise the fallback, and a bad stored
// value is said (it stays stored until the player chooses again).
void Localization::RestoreLanguage() {
  const eng::Prefs& prefs = engine_.GetPrefs();
  std::string language = FallbackLanguage();
  if (prefs.HasKey(LanguageKey)) {
    const std::string stored = prefs.GetString(LanguageKey);
    if (terms_.count(stored))
      language = stored;
    else
      eng::Log::Warning("Stored language \"" + stored + "\" has no term file; using " + language);
  }
  // When even the fallback has no terms, current_ keeps its initial value.
  if (terms_.count(language)) current_ = language;
}

// Stores the choice only after SetLanguage has accepted it, so a name without terms is not written
// to the preferences. SetLanguage alone changes the language without storing it.
bool Localization::ChooseLanguage(std::string_view language) {
  if (!SetLanguage(language)) return false;
  engine_.GetPrefs().SetString(LanguageKey, language);
  return true;
}

bool Localization::SetLanguage(std::string_view language) {
  if (!terms_.count(std::string(language))) {
    eng::Log::Warning("No term file for language " + std::string(language));
    return false;
  }
  // Setting the current language again succeeds without raising version_.
  if (current_ == language) return true;
  current_ = std::string(language);
  ++version_;
  BigNum::ClearTranslations();  // scale words follow the new language
  return true;
}

const std::unordered_map<std::string, std::string>* Localization::Terms(std::string_view language) const {
  auto it = terms_.find(std::string(language));
  return it == terms_.end() ? nullptr : &it->second;
}

// An unknown language and a missing term both give an empty string; Has tells a missing term from
// an empty translation.
std::string Localization::TranslateIn(std::string_view language, std::string_view term) const {
  const auto* table = Terms(language);
  if (!table) return {};
  auto it = table->find(std::string(term));
  return it == table->end() ? std::string() : it->second;
}

std::string Localization::Translate(std::string_view term) const {
  return TranslateIn(current_, term);
}

bool Localization::Has(std::string_view language, std::string_view term) const {
  const auto* table = Terms(language);
  return table && table->count(std::string(term));
}

// Only success sets setsLoaded_, so a missing or malformed file is tried, and warned of, again at
// the next call.
bool Localization::LoadSets() {
  if (setsLoaded_) return true;
  std::error_code ec;
  const bool exists = std::filesystem::is_regular_file(engine_.Assets().Root() + "/" + LanguagesAsset, ec);
  const eng::Json* doc = exists ? engine_.Assets().Data(LanguagesAsset) : nullptr;
  if (!doc || !doc->is_object()) {
    eng::Log::Warning("Can't find resource LocalizationLanguages");
    return false;
  }
  setsLoaded_ = true;
  if (auto fixes = doc->find("ReallySpecificFixesForTitles"); fixes != doc->end() && fixes->is_boolean())
    titleFixes_ = fixes->get<bool>();
  if (auto sets = doc->find("LanguageSets"); sets != doc->end() && sets->is_array())
    for (const eng::Json& s : *sets) {
      if (!s.is_object()) continue;
      CharacterSet set;
      if (auto l = s.find("Languages"); l != s.end() && l->is_array())
        for (const eng::Json& name : *l)
          if (name.is_string()) set.Languages.push_back(name.get<std::string>());
      set.FontPath = s.value("FontPath", std::string());
      set.AtlasWidth = s.value("AtlasWidth", 0);
      set.AtlasHeight = s.value("AtlasHeight", 0);
      set.Padding = s.value("Padding", 5);
      sets_.push_back(std::move(set));
    }
  return true;
}

// The first set that lists the language wins. The pointer leads into sets_, which LoadSets leaves
// alone once it has loaded.
const CharacterSet* Localization::FindCharacterSet(std::string_view language) {
  if (!LoadSets()) return nullptr;
  for (const CharacterSet& s : sets_)
    if (std::find(s.Languages.begin(), s.Languages.end(), language) != s.Languages.end()) return &s;
  return nullptr;
}

}  // namespace quarn
