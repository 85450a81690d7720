#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ObjectTreeLoader.hpp"
#include "engine/object/TypeInfo.hpp"

namespace eng {

class Engine;
class SceneObject;

// Content by path below the content folder: object-tree templates (kept asleep in a scene of their own,
// copied with Instantiate), JSON data assets and text assets. Files are read once and cached; every file
// is size-capped, and every problem is logged with its file.
class AssetDb {
 public:
  static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
  // Templates that name templates that name templates...: deeper than this is refused as broken content.
  static constexpr int MaxTemplateNesting = 16;

  AssetDb(Engine& engine, std::string contentRoot);
  ~AssetDb();  // defined where the JSON documents it holds are complete

  const std::string& Root() const { return root_; }
  void SetRoot(std::string root);

  // A template by path ("templates/Coin.json") or by the name it was registered under; null when missing.
  SceneObject* Template(const std::string& pathOrName);
  // Registers a template built in code (it must live in the template scene: see NewTemplateRoot).
  void RegisterTemplate(const std::string& name, SceneObject& root);
  // A fresh, asleep root object for a template built in code.
  SceneObject& NewTemplateRoot(const std::string& name);

  // A template's id is derived at load, never written in its file: the MD5 (32 lower-case hexadecimal
  // digits) of the path the rule maps the template's path to (the path itself unless the game says
  // otherwise, so a variant can share the id of the template it stands in for). A component field named
  // "TemplateId" on the template's root receives it; a file that still writes the id must agree.
  using TemplateIdPathRule = std::function<std::string(const std::string& path)>;
  void SetTemplateIdPath(TemplateIdPathRule rule) { idPath_ = std::move(rule); }
  std::string TemplateIdOf(const std::string& path) const;

  const Json* Data(const std::string& path);
  std::optional<std::string> Text(const std::string& path);
  bool Exists(const std::string& path) const;
  std::vector<std::string> List(const std::string& folder, const std::string& suffix) const;

  // Builds the trees of a scene file ({"roots":[...]} or one tree) into the scene being built.
  bool BuildSceneFile(const std::string& path, Scene& scene);

  // Problems found by every load so far (content validation prints them).
  const std::vector<ContentProblem>& Problems() const { return problems_; }

 private:
  std::optional<std::string> ReadFile(const std::string& path);
  // Marks a template as being built; false (and a problem reported) for a cycle or too deep a nesting.
  bool EnterTemplate(const std::string& path);
  std::string FullPath(const std::string& path) const;
  void Report(const std::string& file, const std::string& text);

  Engine& engine_;
  std::string root_;
  std::map<std::string, SceneObject*> templates_;
  std::map<std::string, std::unique_ptr<Json>> data_;
  std::vector<ContentProblem> problems_;
  // Files that could not be read or parsed: asked for again, they fail at once without a new report.
  std::set<std::string> failed_;
  // The templates being built, outermost first: naming one of them again is a cycle.
  std::vector<std::string> building_;
  TemplateIdPathRule idPath_;
};

}  // namespace eng
