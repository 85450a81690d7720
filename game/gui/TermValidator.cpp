/*
 * Loads the term files into one table per language, gathers the terms that content and screens
 * need, then checks each table against those needs and against English. Findings are appended to
 * the caller's issue list and the run carries on. Only a missing English table ends it early,
 * since there is then no reference to compare with.
 */
#include "game/gui/TermValidator.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/NumberScale.hpp"

namespace quarn {

namespace {
constexpr const char* FixedTerms[] = {"NotificationItem",
                                      "Fortune",
                                      "NotEnoughCoins",
                                      "ItemAlreadyActive",
                                      "Login",
                                      "Logout",
                                      "DayAbbr",
                                      "HourAbbr",
                                      "MinuteAbbr",
                                      "SecondAbbr",
                                      "CharacterStoreDescription"};

// As a set, order and repeats do not count, so a translation may turn "{c}/{t}" into "{t} ({c})"
// and still match.
std::set<std::string> PlaceholderSet(const std::string& text) {
  std::vector<std::string> names;
  TextSource::ExtractPlaceholders(text, names);
  return {names.begin(), names.end()};
}

// Builds the list for a message: the names c and t give "{c}, {t}", and an empty set gives "none".
std::string Join(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "{" : ", {") + n + "}";
  return out.empty() ? "none" : out;
}
}  // namespace

std::vector<std::string> TermValidator::ComposedTerms() {
  std::vector<std::string> terms(std::begin(FixedTerms), std::end(FixedTerms));
  for (const NumberScale& s : NumberScale::List()) {
    terms.push_back(s.ShortNameKey());
    terms.push_back(s.SingularNameKey());
    terms.push_back(s.PluralNameKey());
  }
  const std::string suffix = ".json";
  for (const std::string& file : assets_.List("items", suffix)) {
    // Only the file name counts, not its folder: "items/Hat.json" becomes "Hat" and so
    // "ItemHatName" and "ItemHatDescription". A path without a slash is kept whole, because npos +
    // 1 is 0.
    std::string name = file.substr(file.find_last_of('/') + 1);
    name.resize(name.size() - suffix.size());
    terms.push_back("Item" + name + "Name");
    terms.push_back("Item" + name + "Description");
  }
  // A missing file, another shape or an entry without a text name adds no terms and raises no
  // issue here.
  if (const eng::Json* chars = assets_.Data("characters/characters.json"); chars && chars->is_object())
    if (auto list = chars->find("SerializeList"); list != chars->end() && list->is_array())
      for (const eng::Json& c : *list)
        if (c.is_object() && c.contains("Name") && c["Name"].is_string()) {
          terms.push_back("Character" + c["Name"].get<std::string>());
          terms.push_back("Character" + c["Name"].get<std::string>() + "Description");
        }
  return terms;
}

std::vector<std::string> TermValidator::ScreenTerms() {
  std::vector<std::string> terms;
  // A std::function because the lambda calls itself. It descends into each object and array, as a
  // text source can sit at any depth.
  std::function<void(const eng::Json&)> walk = [&](const eng::Json& j) {
    if (j.is_object()) {
      // An empty key marks a text that has no term, so it is not collected.
      if (j.value("type", std::string()) == "TextSource")
        if (auto key = j.find("LocalizedKey");
            key != j.end() && key->is_string() && !key->get<std::string>().empty())
          terms.push_back(key->get<std::string>());
      for (const auto& item : j.items()) walk(item.value());
    } else if (j.is_array()) {
      for (const eng::Json& e : j) walk(e);
    }
  };
  // Listed paths are relative to the content folder, sub-folders (the sequences) included.
  for (const std::string& file : assets_.List("gui", ".json"))
    if (const eng::Json* doc = assets_.Data(file)) walk(*doc);
  return terms;
}

void TermValidator::Run() {
  const std::string folder = Localization::Folder;
  std::map<std::string, std::map<std::string, std::string>> tables;
  for (const std::string& file : assets_.List(folder, ".json")) {
    std::string name = file.substr(file.find_last_of('/') + 1);
    // Drops the five characters of ".json", which leaves the language name.
    name.resize(name.size() - 5);
    // The list of character sets lies in the same folder but holds no terms.
    if (name == "LocalizationLanguages") continue;
    const eng::Json* doc = assets_.Data(folder + "/" + name + ".json");
    if (!doc || !doc->is_object()) {
      Add(folder + "/" + name + ".json", "a term file must be one JSON object of texts");
      continue;
    }
    // Creates the table even for an empty object, so a language file without terms still gets its
    // missing terms reported.
    auto& table = tables[name];
    for (const auto& item : doc->items()) {
      // A value that is not a text stays out of the table, so the checks below also treat that
      // term as missing.
      if (item.value().is_string())
        table[item.key()] = item.value().get<std::string>();
      else
        Add(folder + "/" + name + ".json", "term " + item.key() + " is not a text");
    }
  }
  const auto english = tables.find(Localization::DefaultLanguage);
  if (english == tables.end()) {
    Add(folder + "/English.json", "the English term file is missing");
    return;
  }
  std::vector<std::string> needed = ComposedTerms();
  for (std::string& t : ScreenTerms()) needed.push_back(std::move(t));
  for (const auto& [language, table] : tables) {
    const std::string file = folder + "/" + language + ".json";
    for (const std::string& term : needed)
      if (!table.count(term)) Add(file, "term " + term + " is used but missing in " + language);
    // English is checked for the needed terms above, but comparing it with itself would find
    // nothing.
    if (language == Localization::DefaultLanguage) continue;
    for (const auto& [term, text] : english->second) {
      auto it = table.find(term);
      if (it == table.end()) {
        // A needed term was already reported by the loop above; this keeps it from being listed
        // twice.
        if (std::find(needed.begin(), needed.end(), term) == needed.end())
          Add(file, "term " + term + " is missing in " + language);
        continue;
      }
      // If English has "{c}/{t}" and the translation only "{c}", the message names {c} as found
      // and {c}, {t} as filled by English.
      const std::set<std::string> want = PlaceholderSet(text), have = PlaceholderSet(it->second);
      if (want != have)
        Add(file, "term " + term + " has placeholders " + Join(have) + " but English fills " + Join(want));
    }
  }
}

}  // namespace quarn
