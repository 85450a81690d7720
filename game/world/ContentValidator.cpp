/*
 * Loads the whole content folder into its own asset database and section catalogue, checks it
 * against the design's rules and returns what it finds as a list of issues; a broken rule is noted
 * and the checks go on. ValidateContent starts the list with the catalogue's own issues, and
 * Checker, the font check and the term check then append to that same list by reference. Checker
 * works from two views of the data: the compiled sections, and the raw JSON of template and scene
 * files for rules about how something is written. The asset database's problems are merged last,
 * because the earlier steps load files and so can add to them.
 */
#include "game/world/ContentValidator.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/scene/Scenes.hpp"
#include "engine/text/FontRegistry.hpp"
#include "game/gui/TermValidator.hpp"
#include "game/world/EnemyTag.hpp"
#include "game/world/SectionCatalogue.hpp"

namespace quarn {
namespace {

using eng::Json;

// The tile kinds of the tower as the content design fixes them.
const std::set<std::string> kMustBeHermetic = {"Cube",
                                               "UnbreakableCube",
                                               "CrackedCube",
                                               "PushCube",
                                               "TreasureCube",
                                               "FallingSpikeCube",
                                               "FireballThrower",
                                               "ThwompCube",
                                               "SmashCube",
                                               "SquashFollowCube",
                                               "MovingCube",
                                               "BarsCube",
                                               "StoreCube",
                                               "PowerUpCube",
                                               "GiftCube",
                                               "WatchAdCube",
                                               "FinalDragonHitBox"};
// Independent of kBreakable: a tile may stand in both, as CoinCube does, while TowerWall and
// Pigeon stand only here. A template in neither hermetic set has no fixed value, and
// ExpectedHermetic then gives no answer.
const std::set<std::string> kMustNotBeHermetic = {"TowerWall",  "CoinCube", "Spike",      "Cart",
                                                  "Pigeon",     "Crab",     "WarriorPig", "WildPig",
                                                  "BabyDragon", "Spider"};
// Used to decide whether a transition's store row can be broken through. StoreCube belongs here,
// so that check has to leave it out by name.
const std::set<std::string> kBreakable = {"Cube",        "CrackedCube", "PushCube",         "TreasureCube",
                                          "CoinCube",    "Spike",       "FallingSpikeCube", "FireballThrower",
                                          "Cart",        "StoreCube",   "PowerUpCube",      "GiftCube",
                                          "WatchAdCube", "Crab",        "WarriorPig",       "WildPig",
                                          "BabyDragon",  "Spider"};
const std::set<std::string> kDirected = {"FireballThrower", "ThwompCube"};
// Names the code instantiates by name from the world's template list.
const std::vector<std::string> kInstantiatedByName = {
    "CoinCube", "Cube", "UnbreakableCube", "CrackedCube", "PushCube", "GiftCube", "WatchAdCube"};

// The enemy kind a template belongs to, or empty.
std::string EnemyKindOf(const std::string& templ) {
  // The three crusher blocks share one tag, so a section holding a SmashCube needs the tag
  // "Thwomp", not "SmashCube". Other enemies are tagged with their template's own name.
  if (templ == "ThwompCube" || templ == "SmashCube" || templ == "SquashFollowCube") return "Thwomp";
  if (IsEnemyTagName(templ)) return templ;
  return "";
}

bool Contains(const std::string& s, const char* part) {
  return s.find(part) != std::string::npos;
}

// The sizes are compared first because std::equal is given no end for b and would read past it if
// b were shorter. The casts matter as well: std::tolower is undefined for a negative char, which a
// non-ASCII byte can be.
bool SameIgnoringCase(const std::string& a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Holds references only, so the engine, assets, catalogue and issue list must outlive it. The
// rules are split by what they look at: single sections, the lists as a whole, levels, template
// files and scene files. They add to the list in that order and do not depend on each other's
// results.
class Checker {
 public:
  Checker(eng::Engine& engine, eng::AssetDb& assets, SectionCatalogue& cat, std::vector<ContentIssue>& issues)
      : engine_(engine), assets_(assets), cat_(cat), issues_(issues) {}

  // The closing loop reads the scene files of three folders whether or not a section uses them.
  // The "templates" and "items" folders get the same enum check inside CheckTemplates, where the
  // root's name has to be worked out first.
  void Run() {
    for (const CompiledSection& c : cat_.Compiled) CheckSection(c);
    CheckCatalogue();
    CheckLevels();
    CheckTemplates();
    CheckScenes();
    for (const char* folder : {"scenes", "characters", "gui"})
      for (const std::string& p : assets_.List(folder, ".scene.json")) CheckEnums(p);
  }

 private:
  // A row or column of -1 means the issue concerns the file as a whole and not a cell.
  void Add(const std::string& file, const std::string& text, int row = -1, int column = -1) {
    issues_.push_back({file, row, column, text});
  }

  // Searches the compiled sections of both lists and returns the first with that name, as a
  // pointer into cat_.Compiled, or null. The rules need this form when they report, since the
  // plain SectionData they get from a list's Find is used without a file name.
  const CompiledSection* Named(const std::string& name) const {
    for (const CompiledSection& c : cat_.Compiled)
      if (c.Data.Name == name) return &c;
    return nullptr;
  }

  // Rules on one section: grid shape, enemy tags, pairs, cells, directions and last-row objects.
  void CheckSection(const CompiledSection& c) {
    const SectionData& d = c.Data;
    if (d.Columns != 11)
      Add(c.File, "a section must have 11 columns, this one has " + std::to_string(d.Columns));
    // The Tutorial is recorded with width 0, checked further down, though its interior is 5 cells
    // wide; its rows are therefore measured against 5 instead of the record's width.
    int expected = d.Name == "Tutorial" ? 5 : d.Width;
    for (int y = 0; y < d.Rows; ++y) {
      const std::string& row = c.Grid[y];
      // A row with an open end is reported once, at its left end if both are open, and not
      // measured, since its interior has no clear bounds.
      if (row.front() != '#' || row.back() != '#') {
        Add(c.File, "the row must start and end with a wall run", y, row.front() != '#' ? 0 : d.Columns - 1);
        continue;
      }
      // Strips the wall run from each side and measures what is left, inner walls included. For
      // "###.....###" first stops at 3 and last at 7, giving 7 - 3 + 1 = 5 cells. A row of nothing
      // but walls gives a negative number, which the message shows as 0.
      int first = 0, last = d.Columns - 1;
      while (first < d.Columns && row[first] == '#') ++first;
      while (last >= 0 && row[last] == '#') --last;
      if (last - first + 1 != expected)
        Add(c.File,
            "interior is " + std::to_string(std::max(0, last - first + 1)) +
                " cells wide, the section's width is " + std::to_string(expected),
            y, first);
    }
    if (d.Name == "Tutorial" && d.Width != 0) Add(c.File, "the Tutorial record must have width 0");

    // Finds tags that differ from an enemy tag in letter case alone. Tags that match no enemy name
    // are left alone, as sections may carry other tags.
    for (const std::string& t : d.Tags)
      for (std::string_view name : EnemyTagNames())
        if (t != name && SameIgnoringCase(t, name))
          Add(c.File, "tag \"" + t + "\" must be spelt \"" + std::string(name) + "\"");
    for (size_t i = 0; i < d.Cubes.size(); ++i) {
      const Cube& cube = d.Cubes[i];
      int x = cube.Coord.x, y = cube.Coord.y;
      std::string kind = EnemyKindOf(cube.CubeTemplate);
      if (!kind.empty() && !d.HasTag(kind))
        Add(c.File, cube.CubeTemplate + " is placed here but the section lacks the tag \"" + kind + "\"", y,
            x);
      // An index of -1 means no alternative. Pointing forward to a cube without one of its own
      // rules out loops and chains: cube 2 may name cube 5 if cube 5 has -1, but cube 5 may not
      // name cube 2. The two range tests must stay ahead of the lookup in d.Cubes; other negative
      // values already fail the first one.
      if (cube.AlternativeIndex != -1) {
        int a = cube.AlternativeIndex;
        if (a <= static_cast<int>(i) || a >= static_cast<int>(d.Cubes.size()) ||
            d.Cubes[a].AlternativeIndex != -1)
          Add(c.File, "the alternative must be a later cube that has no alternative of its own", y, x);
      }
      // The issue is placed on the cube that owns the list, since the start cell itself may have
      // no place in the grid.
      for (const Coord& s : cube.RandomizeStartPositionPossibleCoords)
        if (s.x < 0 || s.x >= d.Columns || s.y < 0 || s.y >= d.Rows)
          Add(c.File, "a random start cell lies outside the section", y, x);
      bool directed = cube.Direction.x != 0 || cube.Direction.y != 0 || cube.Direction.z != 0;
      if (directed && !kDirected.count(cube.CubeTemplate))
        Add(c.File, "only fireball throwers and ThwompCube blocks take a direction, not " + cube.CubeTemplate,
            y, x);
      // The need for an unbreakable block below can come from the placed cube's own flag or from a
      // component in its template. In the last row the section has no cell below to meet it.
      bool lastRowOnly =
          cube.EnableOnlyOnUnbreakable || HasComponent(cube.CubeTemplate, "ActiveOnlyOnUnbreakable");
      if (lastRowOnly && y == d.Rows - 1)
        Add(c.File, cube.CubeTemplate + " that needs an unbreakable block below cannot be in the last row", y,
            x);
      // HermeticOverrides runs parallel to Cubes, with an empty entry where the section leaves the
      // template's value alone. An override that repeats the expected value passes, and templates
      // without a fixed value may be overridden freely.
      if (c.HermeticOverrides[i] && ExpectedHermetic(cube.CubeTemplate) &&
          *c.HermeticOverrides[i] != *ExpectedHermetic(cube.CubeTemplate))
        Add(c.File, "the hermetic flag of " + cube.CubeTemplate + " may not be changed here", y, x);
    }
    // The enemy list names templates that need not be placed as cubes, so the tag rule is applied
    // to it again here. These issues carry no cell.
    for (const std::string& e : d.Enemies) {
      std::string kind = EnemyKindOf(e);
      if (!kind.empty() && !d.HasTag(kind))
        Add(c.File, "the enemy list names " + e + " but the section lacks the tag \"" + kind + "\"");
      if (!assets_.Exists(SectionCatalogue::TemplatePath(e)))
        Add(c.File, "the enemy list names the missing template " + e);
    }
    for (const Coord& p : d.Positions)
      if (p.x < 0 || p.x >= d.Columns || p.y < 0 || p.y >= d.Rows)
        Add(c.File, "an enemy cell lies outside the section");
  }

  // An empty result means the design fixes no value, which is different from false: callers then
  // skip the hermetic rule.
  std::optional<bool> ExpectedHermetic(const std::string& templ) const {
    if (kMustBeHermetic.count(templ)) return true;
    if (kMustNotBeHermetic.count(templ)) return false;
    return std::nullopt;
  }

  // Reads the template's JSON without building it. A missing file simply counts as not having the
  // component, because CheckTemplates reports missing templates for every cube placed in a
  // section.
  bool HasComponent(const std::string& templ, const std::string& type) {
    const Json* j = assets_.Exists(SectionCatalogue::TemplatePath(templ))
                        ? assets_.Data(SectionCatalogue::TemplatePath(templ))
                        : nullptr;
    if (!j || !j->contains("components") || !j->at("components").is_array()) return false;
    for (const Json& comp : j->at("components"))
      if (comp.is_object() && comp.value("type", std::string()) == type) return true;
    return false;
  }

  int CountTemplate(const SectionData& d, const std::string& templ) const {
    return static_cast<int>(std::count_if(d.Cubes.begin(), d.Cubes.end(),
                                          [&](const Cube& c) { return c.CubeTemplate == templ; }));
  }

  // Rules over the lists: fixed names, loading order, kind flags, connections, start markers and framing.
  void CheckCatalogue() {
    const std::string file = SectionCatalogue::CatalogueFile;
    auto countIn = [](const SectionDataList& l, const std::string& n) {
      return std::count_if(l.Sections.begin(), l.Sections.end(),
                           [&](const SectionData& s) { return s.Name == n; });
    };
    // Exactly one is required, so both a missing record and a duplicate are reported, with the
    // same text.
    for (const char* n : {"Start", "End", "PowerUpSelector"})
      if (countIn(cat_.TransitionsList, n) != 1)
        Add(file, std::string("TransitionDataList must hold exactly one \"") + n + "\"");
    if (countIn(cat_.SectionsList, "Tutorial") != 1)
      Add(file, "SectionDataList must hold exactly one \"Tutorial\"");
    int loading = 0;
    for (const CompiledSection& c : cat_.Compiled) {
      const SectionData& d = c.Data;
      bool inTransitions = c.List == "TransitionDataList";
      if (d.IsLoadingName() && inTransitions) {
        // The expected width follows from the record's position among the loading records: the
        // first must be 5, the third 5 + 2 * 2 = 9. The counter moves on even after a wrong width,
        // so one bad record does not make the correct ones after it fail.
        if (d.Width != 5 + 2 * loading)
          Add(c.File, "loading records must come in width order 5, 7, 9; this one should have width " +
                          std::to_string(5 + 2 * loading));
        ++loading;
      }
      // Compares the flag with the name in both directions: a flag set without the name and list
      // to match is as wrong as a record of that name without the flag. The message is chosen by
      // which side is set. The transition flag below works the same way.
      if (d.IsLoadingSection != (d.IsLoadingName() && inTransitions))
        Add(c.File, d.IsLoadingSection ? "only \"Loading\" records of TransitionDataList set isLoadingSection"
                                       : "a \"Loading\" record must set isLoadingSection");
      if (d.IsTransition != (d.IsTransitionName() && inTransitions))
        Add(c.File, d.IsTransition ? "only \"Transition\" records of TransitionDataList set isTransition"
                                   : "a \"Transition\" record must set isTransition");
      // The test looks for the word anywhere in the name, so "OldStartHall" is refused too. The
      // Tutorial is exempt as the one fixed name expected in the ordinary list.
      if (!inTransitions && d.Name != "Tutorial")
        for (const char* part : {"Loading", "Transition", "Start", "PowerUpSelector"})
          if (Contains(d.Name, part))
            Add(c.File, "an ordinary section name may not contain \"" + std::string(part) + "\"");
      if (d.IsTransitionName() && inTransitions) CheckTransition(c);
    }
    if (loading == 0) Add(file, "TransitionDataList must hold a \"Loading\" record per level width");
    std::set<std::string> connectionsChecked;
    for (const LevelDef& l : cat_.LevelDefs) {
      // A connection that cannot be found is reported for each level naming it, because this
      // branch leaves the loop before the name is entered in connectionsChecked.
      const SectionData* s = cat_.TransitionsList.Find(l.Connection);
      if (!s) {
        Add(SectionCatalogue::WorldFile,
            "level connection \"" + l.Connection + "\" is not in TransitionDataList");
        continue;
      }
      // Several levels share a connection: one report per record.
      if (!connectionsChecked.insert(l.Connection).second) continue;
      if (const CompiledSection* c = Named(l.Connection); c && c->StartCellX() < 0)
        Add(c->File, "a connection record needs a start marker '@'");
    }
    if (const SectionData* p = cat_.TransitionsList.Find("PowerUpSelector");
        p && CountTemplate(*p, "PowerUpCube") != 3)
      Add(Named("PowerUpSelector")->File, "PowerUpSelector must hold 3 power-up cubes");
    if (const CompiledSection* s = Named("Start")) CheckStart(*s);
    if (const CompiledSection* e = Named("End")) CheckEnd(*e);
  }

  // Called only for records that have a transition name and stand in TransitionDataList.
  void CheckTransition(const CompiledSection& c) {
    const SectionData& d = c.Data;
    if (!c.CameraTargetRect || !c.CameraFrameRect || d.CameraTargetBoxColliderSize.x <= 0 ||
        d.FrameBoxColliderSize.x <= 0)
      Add(c.File, "a transition record needs its camera target and frame");
    if (CountTemplate(d, "StoreCube") != 3) Add(c.File, "a transition must hold 3 store cubes");
    for (int y = 0; y < d.Rows; ++y) {
      // Rows with an 'O' in the grid are taken as store rows. Such a row passes if it has an empty
      // cell or a breakable cube that is not a store: "###O.O.O###" passes through its '.' cells.
      // Without leaving StoreCube out, the stores themselves would satisfy the rule, as they count
      // as breakable.
      if (c.Grid[y].find('O') == std::string::npos) continue;
      bool path = false;
      for (const Cube& cube : d.Cubes)
        if (cube.Coord.y == y && cube.CubeTemplate != "StoreCube" && kBreakable.count(cube.CubeTemplate))
          path = true;
      for (int x = 0; x < d.Columns; ++x)
        if (c.Grid[y][x] == '.') path = true;
      if (!path) Add(c.File, "the store row needs a breakable way down besides the store cubes", y, 0);
    }
  }

  // A missing start marker gives a negative sx, which cannot match the reserved cells and also
  // switches off the framing test, so it leads to one issue and not several.
  void CheckStart(const CompiledSection& c) {
    int sx = c.StartCellX(), sy = c.StartCellY();
    if (c.Data.Rows < 4) Add(c.File, "Start needs at least 4 rows");
    if (sx < 0) Add(c.File, "Start needs the heroine's start marker '@'");
    // Both reserved cells lie in row 3, counted from 0, which is why at least 4 rows are asked for
    // above. Each must hold no cube and must not be where the heroine starts.
    for (auto [x, y] : {std::pair{5, 3}, std::pair{3, 3}}) {
      if (c.CubeAt(x, y) >= 0) Add(c.File, "this cell is kept free for a block the game places", y, x);
      if (x == sx && y == sy) Add(c.File, "the heroine cannot start on a cell kept for a placed block", y, x);
    }
    const auto& f = c.CameraFrameRect;
    if (!f) {
      // The frame covers its left and top edges but not the far ones: with X = 3 and W = 5 it
      // takes in columns 3 to 7, and a start in column 8 is reported.
      Add(c.File, "Start needs its camera framing");
    } else if (sx >= 0 && !(sx >= f->X && sx < f->X + f->W && sy >= f->Y && sy < f->Y + f->H)) {
      Add(c.File, "the start framing does not cover the heroine's start cell", sy, sx);
    }
  }

  // Every row where she can stand in columns 6-7 needs a hit box in column 8, so every bite has a hitter.
  void CheckEnd(const CompiledSection& c) {
    const SectionData& d = c.Data;
    // Standing means an empty cell with a cube directly under it. The last row is left out because
    // its cell below is not part of the section. One such cell in column 6 or 7 is enough to
    // require the hit box in that row.
    for (int y = 0; y + 1 < d.Rows; ++y) {
      bool stand = false;
      for (int x : {6, 7})
        if (c.CubeAt(x, y) < 0 && c.CubeAt(x, y + 1) >= 0) stand = true;
      int h = c.CubeAt(8, y);
      if (stand && (h < 0 || d.Cubes[h].CubeTemplate != "FinalDragonHitBox"))
        Add(c.File, "she can stand beside this cell, so it needs a FinalDragonHitBox", y, 8);
    }
  }

  void CheckLevels() {
    const std::string file = SectionCatalogue::WorldFile;
    const auto& levels = cat_.LevelDefs;
    // The rule on the first level reads levels[0], so an empty plan has to leave here.
    if (levels.empty()) return;
    if (levels[0].Width != 5) Add(file, "the first level must have width 5");
    // Levels are counted from 1 in the message: index 1 is reported as level 2.
    for (size_t i = 1; i < levels.size(); ++i)
      if (levels[i].Width == 5)
        Add(file, "only the first level may have width 5 (level " + std::to_string(i + 1) + ")");
    // Collected in a set so that a width shared by several levels is checked and reported once.
    std::set<int> widths;
    for (const LevelDef& l : levels) widths.insert(l.Width);
    for (int w : widths) {
      // Tags that are not enemy names do not disqualify a section; it must only be free of enemy
      // tags.
      bool untagged = std::any_of(
          cat_.SectionsList.Sections.begin(), cat_.SectionsList.Sections.end(), [&](const SectionData& s) {
            return s.Width == w && std::none_of(s.Tags.begin(), s.Tags.end(),
                                                [](const std::string& t) { return IsEnemyTagName(t); });
          });
      if (!untagged) Add(file, "width " + std::to_string(w) + " has no ordinary section without enemy tags");
    }
    // With the required width of 0 this cannot fire unless a level has width 0 as well. It catches
    // a Tutorial given a real width, such as 7 when a level is also 7 wide.
    if (const SectionData* t = cat_.SectionsList.Find("Tutorial"); t && widths.count(t->Width))
      Add(file, "the Tutorial's width matches a level, so it could be drawn as an ordinary section");
  }

  // Template files: every one loads, hermetic defaults, shared variant ids, names the code instantiates.
  void CheckTemplates() {
    // Gathers template names from placed cubes, enemy lists and the legend, and turns them into
    // paths. Files that the world's lists give directly as paths join the same set, so a template
    // reached in several ways is loaded and reported once. The names are kept apart because the
    // hermetic rule below goes by name.
    std::set<std::string> names;
    for (const CompiledSection& c : cat_.Compiled) {
      for (const Cube& cube : c.Data.Cubes) names.insert(cube.CubeTemplate);
      for (const std::string& e : c.Data.Enemies) names.insert(e);
    }
    for (auto& [glyph, entry] : cat_.GlobalLegend) names.insert(entry.Template);
    std::set<std::string> paths;
    for (const std::string& n : names) paths.insert(SectionCatalogue::TemplatePath(n));
    for (const auto& list :
         {cat_.BorderTemplates, cat_.FloorTemplates, cat_.DefaultTemplates, cat_.HalloweenTemplates})
      paths.insert(list.begin(), list.end());
    for (const NamedTemplatePath& t : cat_.Templates) paths.insert(t.Template);
    for (const std::string& p : paths) {
      if (!assets_.Exists(p)) {
        Add(p, "missing template file");
        continue;
      }
      // Loading is tried only for files that exist, so a missing file gets one clear issue. The
      // database's own account of why a load failed is added at the end of ValidateContent.
      if (!assets_.Template(p)) Add(p, "the template does not load");
    }
    for (const std::string& n : names) {
      auto expected = ExpectedHermetic(n);
      std::string path = SectionCatalogue::TemplatePath(n);
      // A missing file was reported above; reading it here would treat it as not hermetic and add
      // a misleading second issue.
      if (!expected || !assets_.Exists(path)) continue;
      if (TemplateHermetic(path) != *expected)
        Add(path, *expected ? "an interior solid block must be hermetic" : "this tile must not be hermetic");
    }
    // TemplateIdPath maps a variant's path to that of its default template. Getting the same path
    // back means the variant does not lie where the mapping applies, so it would have an id of its
    // own; otherwise the default it maps to must exist.
    for (const std::string& v : cat_.HalloweenTemplates) {
      std::string def = SectionCatalogue::TemplateIdPath(v);
      if (def == v)
        Add(v,
            "a Halloween variant must lie in templates/halloween/, so it shares its default template's id");
      else if (!assets_.Exists(def))
        Add(v, "a Halloween variant needs a default template " + def);
    }
    for (const std::string& n : kInstantiatedByName)
      if (std::none_of(cat_.Templates.begin(), cat_.Templates.end(),
                       [&](const NamedTemplatePath& t) { return t.Name == n; }))
        Add(SectionCatalogue::WorldFile,
            "\"Templates\" must name \"" + n + "\": the game instantiates it by name");
    // Either name may be left empty, which means there is nothing to look up.
    for (const auto& name : {cat_.SideMatch.first, cat_.SideMatch.second})
      if (!name.empty() && !assets_.Exists(SectionCatalogue::TemplatePath(name)))
        Add(SectionCatalogue::WorldFile, "\"sideMatch\" names the missing template " + name);
    // Every template file, used or not, is read as the loader would read it: enums written as numbers
    // and ids that disagree with the ones derived from the paths are reported in the loader's words.
    // (Building the unused ones would give the game's object names other ids: the state hashes change.)
    for (const char* folder : {"templates", "items"})
      for (const std::string& p : assets_.List(folder, ".json")) CheckTemplateFile(p);
  }

  void CheckTemplateFile(const std::string& file) {
    const Json* j = assets_.Data(file);
    if (!j || !j->is_object()) return;
    // The root's name as the loader gives it: its own, else the file's name.
    const auto name = j->find("name");
    // Worked out here because the reported object paths start with it. A "name" that is present
    // but not a string gives an empty root name and does not fall back to the file's name.
    const std::string root = name == j->end()    ? std::filesystem::path(file).stem().string()
                             : name->is_string() ? name->get<std::string>()
                                                 : "";
    CheckEnums(file, *j, "", 0, root);
    const std::string id = assets_.TemplateIdOf(file);
    auto disagrees = [&](const Json& written) {
      return written.dump() + " disagrees with the id derived from the file's path (\"" + id +
             "\"); remove it, the id is derived at load";
    };
    // "templateId" may be absent, "auto" or equal to the derived id; anything else, including a
    // value that is not a string, is reported.
    if (auto w = j->find("templateId"); w != j->end() && *w != Json("auto") && *w != Json(id))
      AddOnce(file, "\"templateId\" " + disagrees(*w));
    if (auto comps = j->find("components"); comps != j->end() && comps->is_array())
      for (const Json& c : *comps) {
        // The same rule applies to a TemplateId written inside a component, but only where the
        // component's registered type has that field and it is not a runtime field. Unregistered
        // types are skipped.
        const eng::TypeInfo* type = TypeOf(c);
        const eng::FieldInfo* field = type ? type->FindField("TemplateId") : nullptr;
        if (!field || (field->flags & eng::kFieldRuntime)) continue;
        if (auto w = c.find("TemplateId"); w != c.end() && *w != Json(id))
          AddOnce(file, root + "/" + type->name + ".TemplateId: " + disagrees(*w));
      }
  }

  const eng::TypeInfo* TypeOf(const Json& component) const {
    return component.is_object() && component.contains("type") && component.at("type").is_string()
               ? engine_.FindType(component.at("type").get<std::string>())
               : nullptr;
  }

  // Gives the value written in the file, false if none is written, so a Cube whose template leaves
  // out "Hermetic" fails the rule for solid blocks. If several components write it, the last one
  // counts.
  bool TemplateHermetic(const std::string& path) {
    const Json* j = assets_.Data(path);
    bool h = false;
    if (j && j->contains("components") && j->at("components").is_array())
      for (const Json& c : j->at("components"))
        if (c.is_object() && c.contains("Hermetic") && c.at("Hermetic").is_boolean())
          h = c.at("Hermetic").get<bool>();
    return h;
  }

  // Collects what a field's loader reports, to check scenes without building them.
  class ProblemCollector final : public eng::LoadContext {
   public:
    // Nothing is built during the check, so there is no object to resolve to, deferred work is
    // dropped, and asking for the current object aborts the program.
    eng::Object* ResolveObject(const std::string&, const eng::SceneObject&) override { return nullptr; }
    void Defer(std::function<void()>) override {}
    eng::SceneObject& Current() override { std::abort(); }
    void Problem(const std::string& text) override { problems.push_back(text); }
    std::vector<std::string> problems;
  };

  // Enum fields and layers in a scene or template file are written as names: each is read as the loader reads
  // it, and its problems are reported as the loader words them ("Object/Path/Type.Field: ...").
  void CheckEnums(const std::string& file) {
    const Json* j = assets_.Data(file);
    if (!j) return;
    // A scene file with several roots is walked root by root; a file without a "roots" array is
    // taken to be a single object itself.
    if (j->contains("roots") && j->at("roots").is_array())
      for (const Json& root : j->at("roots")) CheckEnums(file, root, "", 0);
    else
      CheckEnums(file, *j, "", 0);
  }
  // rootName: the name the loader gives a template's root that has none.
  void CheckEnums(const std::string& file, const Json& obj, const std::string& parent, int depth,
                  const std::string& rootName = "") {
    // Stops at the depth where the loader stops, which also bounds the recursion for very deep
    // files.
    if (!obj.is_object() || depth >= eng::ObjectTreeLoader::MaxDepth) return;
    // The fallback name is passed for a template's root alone; children are visited without it, so
    // an unnamed child adds an empty part to the path.
    const std::string name =
        obj.contains("name") && obj.at("name").is_string() ? obj.at("name").get<std::string>() : rootName;
    const std::string path = parent.empty() ? name : parent + "/" + name;
    if (auto layer = obj.find("layer"); layer != obj.end()) {
      int index = -1;
      if (std::string problem = eng::ObjectTreeLoader::LayerProblem(engine_, *layer, index); !problem.empty())
        AddOnce(file, path + ": " + problem);
    }
    if (auto comps = obj.find("components"); comps != obj.end() && comps->is_array())
      for (const Json& c : *comps) {
        const eng::TypeInfo* type = TypeOf(c);
        if (!type) continue;  // the build reports unknown types
        // Goes through the keys written in the file, not the fields of the type, so enum fields
        // left at their defaults are not looked at. Keys that are no field, or not an enum field,
        // are skipped.
        for (auto it = c.begin(); it != c.end(); ++it) {
          const eng::FieldInfo* field = type->FindField(it.key());
          if (!field || !field->enums) continue;
          // A new collector for each key keeps one field's problems from being reported under the
          // next. The value read is thrown away.
          ProblemCollector collect;
          int64_t value = 0;
          eng::LoadEnum(*field->enums, value, *it, collect);
          for (const std::string& text : collect.problems)
            AddOnce(file, path + "/" + type->name + "." + it.key() + ": " + text);
        }
      }
    if (auto children = obj.find("children"); children != obj.end() && children->is_array())
      for (const Json& child : *children) CheckEnums(file, child, path, depth + 1);
  }
  // Compares file and text but not the cell. The list already holds the catalogue's issues at this
  // point, so a problem noted while loading is not repeated.
  void AddOnce(const std::string& file, const std::string& text) {
    for (const ContentIssue& i : issues_)
      if (i.File == file && i.Text == text) return;
    Add(file, text);
  }

  // Scene-based records: the scene must exist, build, and agree with the record.
  void CheckScenes() {
    for (const CompiledSection& c : cat_.Compiled) {
      // Scene-based records must name a scene; the rest of the loop applies to any record that
      // names one, scene-based or not.
      if (c.Data.IsSceneBased() && c.Scene.empty())
        Add(c.File, "\"" + c.Data.Name + "\" is built from a scene and needs \"scene\"");
      if (c.Scene.empty()) continue;
      const Json* j = assets_.Data(c.Scene);
      if (!j) {
        Add(c.Scene, "missing scene file");
        continue;
      }
      // Only the first root is examined by the rules below, even if the file has more.
      const Json& root = j->contains("roots") && j->at("roots").is_array() && !j->at("roots").empty()
                             ? j->at("roots")[0]
                             : *j;
      if (c.Data.Name == "Start" && root.value("name", std::string()) != "Start")
        Add(c.Scene, "the Start scene's root must be named \"Start\"");
      const Json* map = FindComponent(root, "TileMap");
      if (!map) {
        Add(c.Scene, "the scene's first root needs a TileMap");
      } else {
        // The defaults decide what a missing key means: no "Flippable" counts as true and is
        // reported, and missing "Rows" or "Columns" become -1, which cannot match the grid. Flags
        // that must be set count as false when absent.
        if (map->value("Flippable", true))
          Add(c.Scene, "a scene-based section's TileMap must set Flippable false");
        if (map->value("Rows", -1) != c.Data.Rows || map->value("Columns", -1) != c.Data.Columns)
          Add(c.Scene, "the scene's Rows and Columns must equal the section file's grid");
        if (c.Data.Name == "End" && (!map->value("IsEnd", false) || !map->value("DisableCoins", false)))
          Add(c.Scene, "the End TileMap must set IsEnd and DisableCoins");
        if (c.Data.Name == "Tutorial" && !map->value("IsTutorial", false))
          Add(c.Scene, "the Tutorial TileMap must set IsTutorial");
      }
      if (!FindChild(root, "Tiles")) Add(c.Scene, "the scene's first root needs a child \"Tiles\"");
      if (c.Data.Name == "Start" && !FindChild(root, "StartPosition"))
        Add(c.Scene, "Start needs its \"StartPosition\" marker below the root");
      if (c.Data.Name == "Start" || c.Data.Name == "End") {
        const Json* target = FindChild(root, "CameraTarget");
        if (!target || !FindChild(*target, "Frame"))
          Add(c.Scene, "the scene needs \"CameraTarget\" with its child \"Frame\" below the root");
      }
      if (c.Data.Name == "End") CheckEndScene(c, root);
      // Built asleep in the template scene, then thrown away: only whether it builds matters here.
      eng::Scene& asleep = engine_.GetScenes().TemplateScene();
      // The template scene may already hold roots, so only those added past this count are removed
      // again. They are copied to a separate vector first so the loop does not walk the scene's
      // own list while destroying objects. This also runs after a failed build, clearing whatever
      // roots it left.
      size_t before = asleep.RawRoots().size();
      if (!assets_.BuildSceneFile(c.Scene, asleep)) Add(c.Scene, "the scene does not build");
      std::vector<eng::SceneObject*> built(asleep.RawRoots().begin() + static_cast<long>(before),
                                           asleep.RawRoots().end());
      for (eng::SceneObject* o : built) engine_.Destroy(*o);
    }
  }

  void CheckEndScene(const CompiledSection& c, const Json& root) {
    for (const char* name : {"Dragon", "Dragon_Halloween"}) {
      const Json* d = FindChild(root, name);
      if (!d) {
        Add(c.Scene, std::string("End needs the child \"") + name + "\"");
        continue;
      }
      // Rows count downwards while y points up: the centre of cell (8,10) is x = 8 + 0.5 = 8.5 and
      // y = -(10 + 0.5) = -10.5. A dragon without a position counts as lying at the origin and is
      // reported.
      Json pos = d->value("position", Json::array({0, 0, 0}));
      if (!pos.is_array() || pos.size() < 2 || pos[0] != 8.5 || pos[1] != -10.5)
        Add(c.Scene, std::string("\"") + name + "\" must sit at the centre of cell (8,10)", 10, 8);
      // The component is demanded only if the engine has that type registered, so the rule is
      // skipped in a program that lacks it. The PickDragon rule below does the same.
      if (engine_.FindType("FinalDragon") && !FindComponent(*d, "FinalDragon"))
        Add(c.Scene, std::string("\"") + name + "\" needs its FinalDragon");
    }
    if (engine_.FindType("PickDragon") && !FindComponent(root, "PickDragon"))
      Add(c.Scene, "the End root needs a PickDragon naming both dragons");
  }

  static const Json* FindComponent(const Json& obj, const std::string& type) {
    if (!obj.is_object() || !obj.contains("components") || !obj.at("components").is_array()) return nullptr;
    for (const Json& c : obj.at("components"))
      if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
  }

  // Trees deeper than the loader builds are reported by the loader; the search stops there too.
  static const Json* FindChild(const Json& obj, const std::string& name, int depth = 0) {
    if (depth >= eng::ObjectTreeLoader::MaxDepth) return nullptr;
    if (!obj.is_object() || !obj.contains("children") || !obj.at("children").is_array()) return nullptr;
    for (const Json& c : obj.at("children")) {
      if (c.is_object() && c.value("name", std::string()) == name) return &c;
      if (const Json* deeper = FindChild(c, name, depth + 1)) return deeper;
    }
    return nullptr;
  }

  eng::Engine& engine_;
  eng::AssetDb& assets_;
  SectionCatalogue& cat_;
  std::vector<ContentIssue>& issues_;
};

// Every font file the languages name must be found; the registry's errors are the problems.
void CheckFonts(eng::AssetDb& assets, const std::string& contentDir, std::vector<ContentIssue>& issues) {
  const std::string file = "loc/LocalizationLanguages.json";
  if (!assets.Exists(file)) return;  // allowed: text then keeps fixed-advance metrics
  const eng::Json* doc = assets.Data(file);
  if (!doc) return;  // unreadable: the asset database reports it
  eng::FontRegistry fonts(eng::FontRegistry::StandardFolders(contentDir));
  // Errors logged while the languages load become issues of the language file. The listener
  // captures the issue list by reference, so it must be removed before this function returns.
  const int token = eng::Log::AddListener([&](const eng::LogEntry& e) {
    if (e.level == eng::LogLevel::Error) issues.push_back({file, -1, -1, e.text});
  });
  fonts.LoadLanguages(*doc);
  eng::Log::RemoveListener(token);
}

}  // namespace

std::vector<ContentIssue> ValidateContent(eng::Engine& engine, const std::string& contentDir) {
  eng::AssetDb assets(engine, contentDir);
  // Set before anything is loaded, so that ids are derived by the catalogue's rule throughout,
  // with Halloween variants sharing the id of their default template.
  assets.SetTemplateIdPath(&SectionCatalogue::TemplateIdPath);
  SectionCatalogue catalogue;
  catalogue.Load(assets);
  std::vector<ContentIssue> issues = catalogue.Issues;
  Checker(engine, assets, catalogue, issues).Run();
  CheckFonts(assets, contentDir, issues);
  TermValidator(assets, issues).Run();
  for (const eng::ContentProblem& p : assets.Problems()) {
    // Joins the place and the text in the form Checker uses, "Object/Path: problem", so that a
    // problem found both by the checks and by the loader compares equal and is kept once.
    std::string text = p.where.empty() ? p.text : p.where + ": " + p.text;
    ContentIssue issue{p.file, -1, -1, text};
    bool dup = std::any_of(issues.begin(), issues.end(), [&](const ContentIssue& i) {
      return i.File == issue.File && i.Text == issue.Text;
    });
    if (!dup) issues.push_back(issue);
  }
  return issues;
}

}  // namespace quarn
