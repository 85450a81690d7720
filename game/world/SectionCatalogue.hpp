#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/world/EnemyDef.hpp"
#include "game/world/LevelDef.hpp"
#include "game/world/SectionCompiler.hpp"
#include "game/world/SectionDataList.hpp"

namespace eng {
class AssetDb;
}

namespace quarn {

// A named template of the world's template list ("CoinCube" -> "templates/CoinCube.json").
struct NamedTemplatePath {
  std::string Name;
  std::string Template;
};

// Everything the tower is built from: both catalogue lists compiled from the section files, the level plan,
// the enemy definitions and the world's template lists, all read from content when the world starts.
class SectionCatalogue {
 public:
  static constexpr const char* CatalogueFile = "world/catalogue.json";
  static constexpr const char* LegendFile = "world/legend.json";
  static constexpr const char* WorldFile = "world/world.json";
  static constexpr size_t MaxSectionFiles = 512;

  // Reads and compiles everything; false when any problem was found (Issues lists them, and each is logged).
  bool Load(eng::AssetDb& assets);

  // Gives every record its BuildIndex: transitions first, then ordinary sections, each in list order.
  // Returns the catalogue size.
  static int Number(SectionDataList& transitions, SectionDataList& sections);

  // The file of a template named in a legend or in a section's enemy list.
  static std::string TemplatePath(const std::string& name) { return "templates/" + name + ".json"; }
  // The path a template's id is derived from: a Halloween variant ("templates/halloween/Cube.json")
  // shares the id of the default template it stands in for, so floor ids and the side-match pair serve
  // both towers.
  static std::string TemplateIdPath(const std::string& path);

  SectionDataList TransitionsList;
  SectionDataList SectionsList;
  std::vector<LevelDef> LevelDefs;
  std::vector<EnemyDef> EnemyDefs;
  std::vector<std::string> BorderTemplates, FloorTemplates;  // template paths
  std::vector<NamedTemplatePath> Templates;
  std::vector<std::string> DefaultTemplates, HalloweenTemplates;  // template paths
  int LoadingPoolSize = 1;
  std::pair<std::string, std::string> SideMatch;  // template names of the one matching pair
  Legend GlobalLegend;
  int Size = 0;

  // The compiled files in BuildIndex order, for the content checks.
  std::vector<CompiledSection> Compiled;
  std::vector<ContentIssue> Issues;

 private:
  void LoadWorld(eng::AssetDb& assets);
  void LoadSections(eng::AssetDb& assets);
};

}  // namespace quarn
