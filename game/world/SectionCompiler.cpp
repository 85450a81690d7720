/*
 * Turns the JSON of one section into a catalogue record and gathers the problems it meets in a
 * list. Compile works in a fixed order: plain settings, grid, local legend, one cube per glyph,
 * cell patches, alternatives, then randomizer, enemies, camera and scene. Patches and alternatives
 * address cubes by index, so the grid must have been turned into cubes before them. ParseLegend
 * serves both the global legend and a section's local one. The cubes, their glyph templates and
 * their hermetic overrides are parallel lists that share one index.
 */
#include "game/world/SectionCompiler.hpp"

#include <cctype>
#include <set>

#include "engine/scene/Scene.hpp"

namespace quarn {
namespace {

using eng::Json;
using eng::Vec3;

constexpr const char* kTransitionList = "TransitionDataList";
constexpr const char* kSectionList = "SectionDataList";

// Collects problems of one file with a shared prefix.
class Reporter {
 public:
  // Only references are kept, so the file name and the issue list must outlive the reporter.
  Reporter(const std::string& file, std::vector<ContentIssue>& issues) : file_(file), issues_(issues) {}
  void operator()(const std::string& text, int row = -1, int column = -1) {
    issues_.push_back({file_, row, column, text});
  }

 private:
  const std::string& file_;
  std::vector<ContentIssue>& issues_;
};

// Up is +y and right is +x. An array is taken as given and not normalised, so [0, 2, 0] stays two
// units long. Anything else gives nullopt, which the callers report.
std::optional<Vec3> ParseDirection(const Json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "up") return Vec3{0, 1, 0};
    if (s == "down") return Vec3{0, -1, 0};
    if (s == "left") return Vec3{-1, 0, 0};
    if (s == "right") return Vec3{1, 0, 0};
    return std::nullopt;
  }
  if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
    return Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return std::nullopt;
}

// Checks the form only, not whether the cell lies in the grid: [3, 2] gives x 3 and y 2, and [-1,
// 0] passes too. Fractions are refused.
std::optional<std::pair<int, int>> ParseCell(const Json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
    return std::nullopt;
  return std::make_pair(j[0].get<int>(), j[1].get<int>());
}

std::optional<CellRect> ParseRect(const Json& j) {
  if (!j.is_array() || j.size() != 4) return std::nullopt;
  for (const Json& v : j)
    if (!v.is_number()) return std::nullopt;
  return CellRect{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// Grid rows count downward while y grows upward, hence the minus. The rectangle [2, 4, 6, 2] has
// its centre at (5, -5, 0).
Vec3 RectCentre(const CellRect& r) {
  return {r.X + r.W * 0.5f, -(r.Y + r.H * 0.5f), 0};
}

// A missing key returns false silently and a wrong type returns false with an issue. In both cases
// out keeps its value, so the defaults of the record survive.
template <class T>
bool ReadValue(const Json& obj, const char* key, T& out, Reporter& report) {
  if (!obj.contains(key)) return false;
  const Json& v = obj.at(key);
  bool ok = false;
  // bool has to be tested before the integral branch because std::is_integral_v<bool> is true;
  // otherwise true and false would be refused and numbers accepted.
  if constexpr (std::is_same_v<T, bool>)
    ok = v.is_boolean();
  else if constexpr (std::is_same_v<T, std::string>)
    ok = v.is_string();
  else if constexpr (std::is_integral_v<T>)
    ok = v.is_number_integer();
  else
    ok = v.is_number();
  if (!ok) {
    report(std::string("\"") + key + "\" has the wrong type");
    return false;
  }
  out = v.get<T>();
  return true;
}

// A key that is absent leaves its optional empty, which is different from an explicit false: the
// empty one later falls back to the template's own flag.
void ReadFlags(const Json& e, std::optional<bool>& hermetic, std::optional<bool>& outLeft,
               std::optional<bool>& outRight, Reporter& report) {
  bool v = false;
  if (ReadValue(e, "hermetic", v, report)) hermetic = v;
  if (ReadValue(e, "outLeft", v, report)) outLeft = v;
  if (ReadValue(e, "outRight", v, report)) outRight = v;
}

}  // namespace

std::string ContentIssue::ToString() const {
  std::string s = File + ": ";
  if (Row >= 0) s += "row " + std::to_string(Row) + ", column " + std::to_string(Column) + ": ";
  return s + Text;
}

// Linear search over the cubes. Cells with '.' or '@' never became cubes, so they give -1 just
// like cells outside the grid.
int CompiledSection::CubeAt(int x, int y) const {
  for (size_t i = 0; i < Data.Cubes.size(); ++i)
    if (Data.Cubes[i].Coord.x == x && Data.Cubes[i].Coord.y == y) return static_cast<int>(i);
  return -1;
}

// Scans rows from the top, as StartCellY does, so with several markers both still describe the
// same one.
int CompiledSection::StartCellX() const {
  for (const std::string& row : Grid)
    if (auto p = row.find('@'); p != std::string::npos) return static_cast<int>(p);
  return -1;
}

int CompiledSection::StartCellY() const {
  for (size_t y = 0; y < Grid.size(); ++y)
    if (Grid[y].find('@') != std::string::npos) return static_cast<int>(y);
  return -1;
}

SectionCompiler::SectionCompiler(Legend global, TemplateDefaults defaults)
    : global_(std::move(global)), defaults_(std::move(defaults)) {}

// A bad entry is reported and left out, so each entry in the result has a non-empty template name.
// The digit rule for local legends is checked by Compile, not here.
Legend SectionCompiler::ParseLegend(const Json& j, const std::string& file,
                                    std::vector<ContentIssue>& issues) {
  Reporter report(file, issues);
  Legend legend;
  if (!j.is_object()) {
    report("a legend must be a JSON object of glyphs");
    return legend;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "_note") continue;
    // '.' and '@' are reserved because Compile handles them before it looks at a legend. The size
    // counts bytes, so a character that takes several bytes in UTF-8 is refused as well.
    if (it.key().size() != 1 || it.key() == "." || it.key() == "@") {
      report("legend key '" + it.key() + "' must be one glyph other than '.' and '@'");
      continue;
    }
    const Json& e = *it;
    LegendEntry entry;
    if (!e.is_object() || !ReadValue(e, "template", entry.Template, report) || entry.Template.empty()) {
      report("legend entry '" + it.key() + "' needs a \"template\"");
      continue;
    }
    ReadFlags(e, entry.Hermetic, entry.Outleft, entry.Outright, report);
    ReadValue(e, "enableOnlyOnUnbreakable", entry.EnableOnlyOnUnbreakable, report);
    // A bad direction costs only the direction: the entry is kept with the zero vector.
    if (e.contains("dir")) {
      if (auto d = ParseDirection(e.at("dir")))
        entry.Direction = *d;
      else
        report("legend entry '" + it.key() + "' has a bad \"dir\"");
    }
    legend[it.key()[0]] = entry;
  }
  return legend;
}

// A returned record can still come with issues, so callers have to look at the list as well as the
// result. Nullopt is kept for a missing name and for a grid that cannot be walked cell by cell.
std::optional<CompiledSection> SectionCompiler::Compile(const Json& j, const std::string& file,
                                                        std::vector<ContentIssue>& issues) const {
  Reporter report(file, issues);
  if (!j.is_object()) {
    report("a section file must be a JSON object");
    return std::nullopt;
  }
  static const std::set<std::string> kKeys = {"_note",      "name",         "list",
                                              "width",      "weight",       "tags",
                                              "flippable",  "isTransition", "isLoadingSection",
                                              "randomizer", "enemies",      "legend",
                                              "grid",       "cells",        "camera",
                                              "scene"};
  // A misspelt key would otherwise be ignored without a word and the setting would keep its
  // default.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!kKeys.count(it.key())) report("unknown key \"" + it.key() + "\"");

  CompiledSection out;
  out.File = file;
  SectionData& d = out.Data;
  if (!ReadValue(j, "name", d.Name, report) || d.Name.empty()) {
    report("a section needs a \"name\"");
    return std::nullopt;
  }
  ReadValue(j, "list", out.List, report);
  // A missing list leaves the string empty and is caught here too. The record is compiled all the
  // same.
  if (out.List != kTransitionList && out.List != kSectionList)
    report("\"list\" must be \"TransitionDataList\" or \"SectionDataList\"");
  ReadValue(j, "width", d.Width, report);
  ReadValue(j, "weight", d.Weight, report);
  ReadValue(j, "flippable", d.Flippable, report);
  ReadValue(j, "isTransition", d.IsTransition, report);
  ReadValue(j, "isLoadingSection", d.IsLoadingSection, report);
  ReadValue(j, "scene", out.Scene, report);
  if (d.Weight < 0) report("\"weight\" must not be negative");
  if (j.contains("tags")) {
    const Json& tags = j.at("tags");
    if (!tags.is_array()) report("\"tags\" must be an array of strings");
    // The empty array stands in for a value of the wrong type, so the loop has nothing to add to
    // the issue above.
    for (const Json& t : tags.is_array() ? tags : Json::array()) {
      if (t.is_string())
        d.Tags.push_back(t.get<std::string>());
      else
        report("\"tags\" must be an array of strings");
    }
  }

  // Grid.
  if (!j.contains("grid") || !j.at("grid").is_array() || j.at("grid").empty()) {
    report("a section needs a non-empty \"grid\" of strings");
    return std::nullopt;
  }
  for (const Json& row : j.at("grid")) {
    if (!row.is_string()) {
      // The number of rows stored so far is the index of the row being read.
      report("every grid row must be a string", static_cast<int>(out.Grid.size()), 0);
      return std::nullopt;
    }
    out.Grid.push_back(row.get<std::string>());
  }
  d.Rows = static_cast<int32_t>(out.Grid.size());
  d.Columns = static_cast<int32_t>(out.Grid[0].size());
  if (d.Rows > MaxGridSide || d.Columns > MaxGridSide || d.Columns == 0) {
    report("the grid must have 1 to " + std::to_string(MaxGridSide) + " rows and columns");
    return std::nullopt;
  }
  // The cell loops below index every row up to Columns, which comes from the first row, so a
  // shorter row would be read past its end.
  for (int y = 0; y < d.Rows; ++y)
    if (static_cast<int>(out.Grid[y].size()) != d.Columns) {
      report("row has " + std::to_string(out.Grid[y].size()) + " cells, the first row has " +
                 std::to_string(d.Columns),
             y, 0);
      return std::nullopt;
    }

  Legend local;
  if (j.contains("legend")) {
    local = ParseLegend(j.at("legend"), file, issues);
    // A glyph that is not a digit is reported but stays in the local legend. The cast matters
    // because isdigit is undefined for negative char values.
    for (auto& [glyph, entry] : local)
      if (!std::isdigit(static_cast<unsigned char>(glyph)))
        report(std::string("local legend glyph '") + glyph + "' must be a digit 0-9");
  }

  bool hasStart = false;
  for (int y = 0; y < d.Rows; ++y) {
    for (int x = 0; x < d.Columns; ++x) {
      char g = out.Grid[y][x];
      if (g == '.') continue;
      if (g == '@') {
        if (hasStart) report("more than one start marker '@'", y, x);
        hasStart = true;
        // The centre of the cell in cell units: a marker at column 3, row 2 gives (3.5, -2.5, 0).
        // With more than one marker the last one read sets the position.
        d.StartPosition = {x + 0.5f, -(y + 0.5f), 0};
        continue;
      }
      // The local legend is asked first, so its entry hides a global one with the same glyph.
      auto li = local.find(g);
      const LegendEntry* e = li != local.end() ? &li->second : nullptr;
      if (!e) {
        auto gi = global_.find(g);
        if (gi != global_.end()) e = &gi->second;
      }
      if (!e) {
        report(std::string("unknown glyph '") + g + "'", y, x);
        continue;
      }
      Cube c;
      // The first value is the section index, which is not known while a single file is compiled,
      // hence -1.
      c.Coord = {-1, x, y};
      c.CubeTemplate = e->Template;
      // Without a defaults function all flags start false. With one, nullopt means the template
      // does not exist; the cube is still made with false flags, so the remaining cells get
      // checked too.
      std::optional<TemplateFlags> defaults = defaults_ ? defaults_(e->Template) : TemplateFlags{};
      if (!defaults) {
        report("glyph '" + std::string(1, g) + "' names the missing template \"" + e->Template + "\"", y, x);
        defaults = TemplateFlags{};
      }
      // The legend wins over the template: a template that is hermetic with a legend entry saying
      // false gives false. A cell patch can change the result again further down.
      c.Hermetic = e->Hermetic.value_or(defaults->Hermetic);
      c.Outleft = e->Outleft.value_or(defaults->Outleft);
      c.Outright = e->Outright.value_or(defaults->Outright);
      c.EnableOnlyOnUnbreakable = e->EnableOnlyOnUnbreakable;
      c.Direction = e->Direction;
      d.Cubes.push_back(std::move(c));
      // Pushed together with the cube, so index i means the same cube in all three lists.
      out.GlyphTemplates.push_back(e->Template);
      out.HermeticOverrides.push_back(e->Hermetic);
    }
  }

  // Cell patches.
  std::map<std::string, std::vector<std::pair<int, bool>>> alts;  // label -> (cube index, inactiveAlt)
  // Patches apply in file order. For a plain value the last patch of a cell wins, while start
  // cells add up.
  if (j.contains("cells")) {
    const Json& cells = j.at("cells");
    if (!cells.is_array()) report("\"cells\" must be an array");
    for (const Json& p : cells.is_array() ? cells : Json::array()) {
      std::optional<std::pair<int, int>> at;
      if (p.is_object() && p.contains("at")) at = ParseCell(p.at("at"));
      if (!at) {
        report("a cell patch needs \"at\": [x, y]");
        continue;
      }
      auto [x, y] = *at;
      int index = out.CubeAt(x, y);
      // Only a cell that holds a cube can be patched, so '.', '@' and cells outside the grid end
      // up here.
      if (index < 0) {
        report("a cell patch names a cell without a glyph", y, x);
        continue;
      }
      Cube& c = d.Cubes[index];
      for (auto it = p.begin(); it != p.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = *it;
        if (k == "at" || k == "_note") continue;
        if (k == "alt" && v.is_string()) {
          // The sibling key is read along with the label because both belong to one member of the
          // pair. The empty branch below only keeps inactiveAlt from being reported as unknown;
          // without a label it has no effect.
          alts[v.get<std::string>()].push_back({index, p.value("inactiveAlt", false)});
        } else if (k == "inactiveAlt" && v.is_boolean()) {
        } else if (k == "likelihood" && v.is_number()) {
          c.HasCubeRandomizeActiveScript = true;
          c.Likelihood = v.get<float>();
          // An out-of-range value is reported but stays in the record.
          if (c.Likelihood < 0 || c.Likelihood > 1) report("\"likelihood\" must lie in [0, 1]", y, x);
        } else if (k == "startCells" && v.is_array()) {
          // Set even when the array is empty or holds only bad entries.
          c.HasRandomizeStartPositionScript = true;
          for (const Json& s : v) {
            if (auto sc = ParseCell(s))
              c.RandomizeStartPositionPossibleCoords.push_back({-1, sc->first, sc->second});
            else
              report("\"startCells\" entries must be [x, y]", y, x);
          }
        } else if (k == "enableOnlyOnUnbreakable" && v.is_boolean()) {
          c.EnableOnlyOnUnbreakable = v.get<bool>();
        } else if (k == "dir") {
          if (auto dir = ParseDirection(v))
            c.Direction = *dir;
          else
            report("bad \"dir\": use up, down, left, right or [x, y, z]", y, x);
        } else if ((k == "hermetic" || k == "outLeft" || k == "outRight") && v.is_boolean()) {
          bool b = v.get<bool>();
          if (k == "hermetic") {
            c.Hermetic = b;
            // The override list follows the patch, so it shows the flag last set by legend or
            // patch rather than the template's default.
            out.HermeticOverrides[index] = b;
          }
          if (k == "outLeft") c.Outleft = b;
          if (k == "outRight") c.Outright = b;
        } else {
          report("unknown or mistyped cell patch key \"" + k + "\"", y, x);
        }
      }
    }
  }
  for (auto& [label, members] : alts) {
    // The list is never empty here, because a label comes into being with its first member; that
    // makes members[0] valid for the report.
    if (members.size() != 2) {
      const Cube& c = d.Cubes[members[0].first];
      report("alternative label \"" + label + "\" must name exactly two cells", c.Coord.y, c.Coord.x);
      continue;
    }
    // Objects match records by build order, so the earlier record of the pair points at the later one.
    auto first = std::min(members[0].first, members[1].first);
    auto second = std::max(members[0].first, members[1].first);
    // Members at indices 9 and 4 make cube 4 point at 9, while cube 9 is left as it was.
    d.Cubes[first].AlternativeIndex = second;
    // Either of the two patches may carry the flag; it is stored on the earlier cube only.
    d.Cubes[first].InactiveAlternative = members[0].second || members[1].second;
  }

  if (j.contains("randomizer")) {
    const Json& r = j.at("randomizer");
    if (!r.is_object()) {
      report("\"randomizer\" must be an object");
    } else {
      // The object's presence is the switch, so an empty {} turns the script on with the defaults
      // of SectionData, such as RandomizeLast being true.
      d.HasSectionRandomizerScript = true;
      ReadValue(r, "first", d.RandomizeFirst, report);
      ReadValue(r, "mid", d.RandomizeMid, report);
      ReadValue(r, "last", d.RandomizeLast, report);
      ReadValue(r, "allowLastUnbreakables", d.AllowLastUnbreakables, report);
      ReadValue(r, "fillLast", d.FillLast, report);
    }
  }
  if (j.contains("enemies")) {
    const Json& e = j.at("enemies");
    if (!e.is_object()) {
      report("\"enemies\" must be an object");
    } else {
      d.HasRandomizeEnemiesScript = true;
      ReadValue(e, "count", d.Count, report);
      for (const Json& t : e.value("templates", Json::array())) {
        if (t.is_string())
          d.Enemies.push_back(t.get<std::string>());
        else
          report("\"enemies.templates\" must hold template names");
      }
      for (const Json& c : e.value("cells", Json::array())) {
        if (auto cell = ParseCell(c))
          d.Positions.push_back({-1, cell->first, cell->second});
        else
          report("\"enemies.cells\" entries must be [x, y]");
      }
      if (d.Count < 0) report("\"enemies.count\" must not be negative");
      // A count of 0 may go without templates and cells; a count of 2 without cells is reported.
      if (d.Count > 0 && (d.Enemies.empty() || d.Positions.empty()))
        report("\"enemies\" with a count needs templates and cells");
    }
  }
  if (j.contains("camera")) {
    const Json& cam = j.at("camera");
    if (cam.is_object() && cam.contains("target")) out.CameraTargetRect = ParseRect(cam.at("target"));
    if (cam.is_object() && cam.contains("frame")) out.CameraFrameRect = ParseRect(cam.at("frame"));
    // Both rectangles are needed, since the frame is stored relative to the target. If one fails,
    // the camera fields of the record keep their defaults.
    if (!out.CameraTargetRect || !out.CameraFrameRect) {
      report("\"camera\" needs \"target\" and \"frame\" as [x, y, w, h] in cells");
    } else {
      Vec3 target = RectCentre(*out.CameraTargetRect), frame = RectCentre(*out.CameraFrameRect);
      d.CameraTarget = target;
      d.CameraTargetBoxColliderSize = {out.CameraTargetRect->W, out.CameraTargetRect->H, 1};
      // With target [2, 4, 6, 2] centred at (5, -5) and frame [0, 0, 10, 16] centred at (5, -8),
      // the stored offset is (0, -3, 0).
      d.Frame = frame - target;  // the frame is the target's child
      d.FrameScale = {1, 1, 1};
      d.FrameBoxColliderSize = {out.CameraFrameRect->W, out.CameraFrameRect->H, 1};
    }
  }
  if (!out.Scene.empty()) {
    // The scene's TileMap holds these settings; nothing would read them from the record.
    if (j.contains("randomizer")) report("a scene-based section cannot have a \"randomizer\"");
    if (j.contains("enemies")) report("a scene-based section cannot have \"enemies\"");
    // Overrides the file's own "flippable" without an issue, whereas the two blocks above are
    // reported.
    d.Flippable = false;
  }
  return out;
}

}  // namespace quarn
