#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/world/SectionData.hpp"

namespace quarn {

// One problem in the content, with the file and, where it has one, the grid row and column (0-based).
struct ContentIssue {
  std::string File;
  int Row = -1;
  int Column = -1;
  std::string Text;

  // "file: row R, column C: text" (row and column only when known).
  std::string ToString() const;
};

// What one glyph builds.
struct LegendEntry {
  std::string Template;
  std::optional<bool> Hermetic, Outleft, Outright;
  bool EnableOnlyOnUnbreakable = false;
  eng::Vec3 Direction{0, 0, 0};
};
using Legend = std::map<char, LegendEntry>;

// A template's own WorldObject flags; the compiler starts every cube from them.
struct TemplateFlags {
  bool Hermetic = false;
  bool Outleft = false;
  bool Outright = false;
};
// Answers a template's defaults by name; nullopt for a template that does not exist.
using TemplateDefaults = std::function<std::optional<TemplateFlags>(const std::string& name)>;

// Camera framing rectangle in cells: x, y of the top-left cell, then width and height.
struct CellRect {
  float X = 0, Y = 0, W = 0, H = 0;
};

// A compiled section file: the record plus what the checks of the content build need to know about its
// source.
struct CompiledSection {
  SectionData Data;
  std::string File;
  std::string List;   // "TransitionDataList" or "SectionDataList"
  std::string Scene;  // scene file of a scene-based record, else empty
  std::vector<std::string> Grid;
  std::optional<CellRect> CameraTargetRect, CameraFrameRect;
  std::vector<std::string> GlyphTemplates;             // per cube: the template the glyph or legend named
  std::vector<std::optional<bool>> HermeticOverrides;  // per cube: a flag set by a legend entry or patch

  int CubeAt(int x, int y) const;  // index in Data.Cubes, -1 when the cell is empty
  int StartCellX() const;          // cell of the start marker, -1 when there is none
  int StartCellY() const;
};

// Compiles section files (ASCII grid, local legend, cell patches) into catalogue records.
class SectionCompiler {
 public:
  static constexpr int MaxGridSide = 64;

  SectionCompiler(Legend global, TemplateDefaults defaults);

  // Reads a legend object {"glyph": {"template": ..., flags}}; problems go to issues.
  static Legend ParseLegend(const eng::Json& j, const std::string& file, std::vector<ContentIssue>& issues);

  // nullopt when the file cannot give a record at all; smaller problems are reported and compiled around.
  std::optional<CompiledSection> Compile(const eng::Json& j, const std::string& file,
                                         std::vector<ContentIssue>& issues) const;

 private:
  Legend global_;
  TemplateDefaults defaults_;
};

}  // namespace quarn
