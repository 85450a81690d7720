/*
 * Reads the world settings, the glyph legend and the section files named by the catalogue, and
 * turns them into level, enemy and section records. Load runs the steps in a fixed order: world
 * settings, then sections, then the numbering that gives each record its BuildIndex. A problem
 * does not end the load: the steps add it to the shared Issues list and keep what they can use.
 * Load logs the whole list at the end and succeeds only if it is empty.
 */
#include "game/world/SectionCatalogue.hpp"

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace quarn {

// Only a match at the very start counts: "templates/halloween/x" becomes "templates/x", and every
// other path comes back unchanged.
std::string SectionCatalogue::TemplateIdPath(const std::string& path) {
  static constexpr std::string_view kVariants = "templates/halloween/";
  if (path.rfind(kVariants, 0) != 0) return path;
  return "templates/" + path.substr(kVariants.size());
}

namespace {

using eng::Json;

// Row and column -1 mark a problem of the file as a whole, not of one grid cell.
void Issue(std::vector<ContentIssue>& issues, const std::string& file, const std::string& text) {
  issues.push_back({file, -1, -1, text});
}

// A missing key gives an empty list without an issue. Entries that are not strings are dropped
// with an issue each, so the result can be shorter than the array in the file; a caller that needs
// a fixed size must check it, as LoadWorld does for "sideMatch".
std::vector<std::string> StringList(const Json& j, const char* key, const std::string& file,
                                    std::vector<ContentIssue>& issues) {
  std::vector<std::string> out;
  if (!j.contains(key)) return out;
  if (!j.at(key).is_array()) {
    Issue(issues, file, std::string("\"") + key + "\" must be an array of strings");
    return out;
  }
  for (const Json& v : j.at(key)) {
    if (v.is_string())
      out.push_back(v.get<std::string>());
    else
      Issue(issues, file, std::string("\"") + key + "\" must be an array of strings");
  }
  return out;
}

// A missing key gives the fallback silently; a value of another kind, 3.0 included, gives the
// fallback and an issue.
int IntField(const Json& j, const char* key, int fallback, const std::string& file,
             std::vector<ContentIssue>& issues) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_number_integer()) {
    Issue(issues, file, std::string("\"") + key + "\" must be an integer");
    return fallback;
  }
  return j.at(key).get<int>();
}

// A template's WorldObject flags as its file states them (class defaults when unstated).
std::optional<TemplateFlags> ReadTemplateFlags(eng::AssetDb& assets, const std::string& name) {
  std::string path = SectionCatalogue::TemplatePath(name);
  // An empty result means only that the file does not exist. A file without a usable "components"
  // array still counts as a template, with default flags.
  if (!assets.Exists(path)) return std::nullopt;
  const Json* j = assets.Data(path);
  TemplateFlags flags;
  if (!j || !j->contains("components") || !j->at("components").is_array()) return flags;
  // The flags are looked for in every component, whatever its type; when two state the same flag,
  // the later one wins.
  for (const Json& c : j->at("components")) {
    if (!c.is_object()) continue;
    if (c.contains("Hermetic") && c.at("Hermetic").is_boolean())
      flags.Hermetic = c.at("Hermetic").get<bool>();
    if (c.contains("Outleft") && c.at("Outleft").is_boolean()) flags.Outleft = c.at("Outleft").get<bool>();
    if (c.contains("Outright") && c.at("Outright").is_boolean())
      flags.Outright = c.at("Outright").get<bool>();
  }
  return flags;
}

}  // namespace

// One count runs through both lists, transitions first: 3 transitions and 5 sections get 0 to 2
// and 3 to 7, and the result is 8.
int SectionCatalogue::Number(quarn::SectionDataList& transitions, quarn::SectionDataList& sections) {
  int counter = 0;
  for (SectionData& s : transitions.Sections) s.BuildIndex = counter++;
  for (SectionData& s : sections.Sections) s.BuildIndex = counter++;
  return counter;
}

// Issues starts empty on each call, but the record lists are appended to, so this expects a fresh
// catalogue. Sections are still read when the world settings fail, so that one run reports the
// problems of both.
bool SectionCatalogue::Load(eng::AssetDb& assets) {
  Issues.clear();
  LoadWorld(assets);
  LoadSections(assets);
  Size = Number(TransitionsList, SectionsList);
  for (const ContentIssue& i : Issues) eng::Log::Error(i.ToString());
  return Issues.empty();
}

void SectionCatalogue::LoadWorld(eng::AssetDb& assets) {
  const Json* jp = assets.Data(WorldFile);
  if (!jp || !jp->is_object()) {
    Issue(Issues, WorldFile, "the world settings are missing or not a JSON object");
    return;
  }
  const Json& j = *jp;
  BorderTemplates = StringList(j, "BorderTemplates", WorldFile, Issues);
  FloorTemplates = StringList(j, "FloorTemplates", WorldFile, Issues);
  DefaultTemplates = StringList(j, "DefaultTemplates", WorldFile, Issues);
  HalloweenTemplates = StringList(j, "HalloweenTemplates", WorldFile, Issues);
  LoadingPoolSize = IntField(j, "LoadingPoolSize", 1, WorldFile, Issues);
  for (const Json& t : j.value("Templates", Json::array())) {
    if (t.is_object() && t.value("Name", Json()).is_string() && t.value("Template", Json()).is_string())
      Templates.push_back({t.at("Name").get<std::string>(), t.at("Template").get<std::string>()});
    else
      Issue(Issues, WorldFile, "every \"Templates\" entry needs a \"Name\" and a \"Template\"");
  }
  auto match = StringList(j, "sideMatch", WorldFile, Issues);
  // A missing key arrives here as an empty list, so this pair is mandatory, unlike the template
  // lists above.
  if (match.size() == 2)
    SideMatch = {match[0], match[1]};
  else
    Issue(Issues, WorldFile, "\"sideMatch\" must name exactly one pair of templates");
  for (const Json& l : j.value("LevelDefs", Json::array())) {
    // A skipped level leaves no gap: the levels after it move up one index, and the index ranges
    // in EnemyDefs then cover different levels.
    if (!l.is_object() || !l.value("Connection", Json()).is_string()) {
      Issue(Issues, WorldFile, "every level needs a \"Connection\"");
      continue;
    }
    LevelDef d;
    d.Connection = l.at("Connection").get<std::string>();
    d.SectionCount = IntField(l, "SectionCount", 0, WorldFile, Issues);
    d.Width = IntField(l, "Width", 0, WorldFile, Issues);
    d.EnemyCount = IntField(l, "EnemyCount", 0, WorldFile, Issues);
    // The level is reported but still added, so the indices of later levels stay as written.
    if (d.SectionCount < 0 || d.EnemyCount < 0)
      Issue(Issues, WorldFile, "level " + d.Connection + ": counts must not be negative");
    LevelDefs.push_back(d);
  }
  if (LevelDefs.empty()) Issue(Issues, WorldFile, "\"LevelDefs\" must hold at least one level");
  for (const Json& e : j.value("EnemyDefs", Json::array())) {
    std::optional<EnemyTag> tag;
    if (e.is_object() && e.value("EnemyTag", Json()).is_string())
      tag = ParseEnemyTag(e.at("EnemyTag").get<std::string>());
    if (!tag) {
      Issue(Issues, WorldFile, "enemy definition with an unknown \"EnemyTag\": " + e.dump());
      continue;
    }
    EnemyDef d;
    d.EnemyTag = *tag;
    // With both bounds left out the kind is allowed at indices 0 to 9, because AllowedAt excludes
    // the maximum.
    d.MinLevelIndex = IntField(e, "MinLevelIndex", 0, WorldFile, Issues);
    d.MaxLevelIndex = IntField(e, "MaxLevelIndex", 10, WorldFile, Issues);
    EnemyDefs.push_back(d);
  }
}

void SectionCatalogue::LoadSections(eng::AssetDb& assets) {
  const Json* legend = assets.Data(LegendFile);
  if (legend)
    GlobalLegend = SectionCompiler::ParseLegend(*legend, LegendFile, Issues);
  else
    Issue(Issues, LegendFile, "the glyph legend is missing");
  // Built after the legend is parsed because it is handed GlobalLegend here. The flag lookup holds
  // assets by reference, and assets outlives this local compiler.
  SectionCompiler compiler(GlobalLegend,
                           [&assets](const std::string& name) { return ReadTemplateFlags(assets, name); });

  const Json* cat = assets.Data(CatalogueFile);
  if (!cat || !cat->is_object()) {
    Issue(Issues, CatalogueFile, "the catalogue file list is missing or not a JSON object");
    return;
  }
  // Transitions first: that order is the BuildIndex order.
  for (const char* listName : {"TransitionDataList", "SectionDataList"}) {
    quarn::SectionDataList& list =
        std::string(listName) == "TransitionDataList" ? TransitionsList : SectionsList;
    std::vector<std::string> files = StringList(*cat, listName, CatalogueFile, Issues);
    // Files past the limit are dropped before they are read, so they add no issues of their own.
    if (files.size() > MaxSectionFiles) {
      Issue(Issues, CatalogueFile, std::string(listName) + " lists too many files");
      files.resize(MaxSectionFiles);
    }
    for (const std::string& file : files) {
      const Json* j = assets.Data(file);
      if (!j) {
        Issue(Issues, file, "section file is missing or not valid JSON");
        continue;
      }
      std::optional<CompiledSection> c = compiler.Compile(*j, file, Issues);
      if (!c) continue;
      // A mismatch is only reported: the record still goes into the list the catalogue names it
      // in.
      if (c->List != listName)
        Issue(Issues, file,
              "section says it belongs to \"" + c->List + "\" but the catalogue lists it in \"" + listName +
                  "\"");
      // The list takes a copy before the move empties c, so this order matters. The two copies are
      // numbered apart, by Number for the lists and by the loop below for Compiled. They agree
      // because both gain the same records in the same order; a file that does not compile enters
      // neither and uses up no number.
      list.Sections.push_back(c->Data);
      Compiled.push_back(std::move(*c));
    }
  }
  // Keep Compiled in BuildIndex order even when a list was read out of order above.
  for (size_t i = 0; i < Compiled.size(); ++i) Compiled[i].Data.BuildIndex = static_cast<int32_t>(i);
}

}  // namespace quarn
