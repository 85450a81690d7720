#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/TypeInfo.hpp"

namespace eng {

class Engine;
class Scene;
class SceneObject;

// One problem found while loading content: the file and where in it.
struct ContentProblem {
  std::string file;
  std::string where;  // object path and component, e.g. "Pig/Patrol.Speed"
  std::string text;
};

// Builds object trees from the content format: objects with "name", "active", "layer", "position",
// "rotation" (Euler degrees), "scale", "components" (an array of {"type": ..., fields}) and "children".
// References are texts: "child:Path/To/Child" inside the tree, or a template path. Enum fields are
// written as names (see EnumNames).
// Objects are built without lifecycle calls; the caller activates the finished tree.
class ObjectTreeLoader {
 public:
  using TemplateResolver = std::function<SceneObject*(const std::string& path)>;
  // Children nested deeper than this are refused (a tree that deep is a broken file, and building it
  // would run the stack out).
  static constexpr int MaxDepth = 64;

  ObjectTreeLoader(Engine& engine, std::string file, TemplateResolver templates);

  // Builds a template file's tree: a root without "name" is named rootName (the file's name), and a
  // "TemplateId" field on the root's components receives id (a written one must agree).
  void ForTemplate(std::string id, std::string rootName);
  SceneObject* Build(const Json& tree, SceneObject* parent, Scene* scene);
  const std::vector<ContentProblem>& Problems() const { return problems_; }
  // An object's "layer" is the name of one of the engine's layers: index gets the layer (-1 for none),
  // and the result is the problem, empty when there is none.
  static std::string LayerProblem(const Engine& engine, const Json& layer, int& index);
  // Logs every problem at error level, "file: where: text".
  void LogProblems() const;

 private:
  class Context;
  SceneObject* BuildObject(const Json& j, SceneObject* parent, Scene* scene, const std::string& path,
                           Context& ctx);
  void LoadComponent(SceneObject& obj, const Json& j, const std::string& path, Context& ctx);
  void Problem(const std::string& where, const std::string& text);
  void GiveTemplateId(Component& comp, const TypeInfo& type, const Json& j, const std::string& path,
                      Context& ctx);

  Engine& engine_;
  std::string file_;
  TemplateResolver templates_;
  std::vector<ContentProblem> problems_;
  int depth_ = 0;
  std::string templateId_, templateName_;
};

}  // namespace eng
