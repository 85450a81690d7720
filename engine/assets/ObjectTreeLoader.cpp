/*
 * Builds a tree of scene objects from JSON, parents before children, and collects problems instead
 * of stopping at the first. Build makes a Context and calls BuildObject, which creates an object,
 * applies its settings, loads its components through LoadComponent and then recurses into its
 * children. Field loaders reach back through the Context to resolve object names or to defer work
 * until the tree exists. Problems and nesting depth live in the loader, so problems from several
 * Build calls add up.
 */
#include "engine/assets/ObjectTreeLoader.hpp"

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/scene/Scene.hpp"

namespace eng {

class ObjectTreeLoader::Context final : public LoadContext {
 public:
  Context(ObjectTreeLoader& loader) : loader_(loader) {}
  SceneObject* root = nullptr;
  SceneObject* current = nullptr;
  std::string where;
  // Run by Build in the order queued, once the tree is complete, so a deferred reference can name
  // an object that comes later in the JSON.
  std::vector<std::function<void()>> fixups;

  // The prefix picks the source: "child:Arm/Hand" looks for "Arm/Hand" below the root, "child:"
  // alone is the root itself, and other text goes to the template resolver. A miss records a
  // problem and returns null.
  Object* ResolveObject(const std::string& text, const SceneObject& from) override {
    static constexpr std::string_view kChild = "child:";
    if (text.rfind(kChild, 0) == 0) {
      std::string path = text.substr(kChild.size());
      SceneObject* target = path.empty() ? root : root->Child(path);
      if (!target) loader_.Problem(where, "'" + text + "' names no object in this tree");
      return target;
    }
    SceneObject* t = loader_.templates_ ? loader_.templates_(text) : nullptr;
    if (!t) loader_.Problem(where, "'" + text + "' names no template");
    (void)from;
    return t;
  }
  void Defer(std::function<void()> fixup) override { fixups.push_back(std::move(fixup)); }
  SceneObject& Current() override { return *current; }
  void Problem(const std::string& text) override { loader_.Problem(where, text); }

 private:
  ObjectTreeLoader& loader_;
};

ObjectTreeLoader::ObjectTreeLoader(Engine& engine, std::string file, TemplateResolver templates)
    : engine_(engine), file_(std::move(file)), templates_(std::move(templates)) {}

void ObjectTreeLoader::Problem(const std::string& where, const std::string& text) {
  problems_.push_back({file_, where, text});
}

void ObjectTreeLoader::LogProblems() const {
  for (auto& p : problems_) Log::Error(p.file + ": " + p.where + ": " + p.text);
}

// Null comes back when the top value is not a JSON object; faults deeper down leave the tree
// standing and are recorded in problems_.
SceneObject* ObjectTreeLoader::Build(const Json& tree, SceneObject* parent, Scene* scene) {
  Context ctx(*this);
  SceneObject* root = BuildObject(tree, parent, scene, "", ctx);
  if (!root) return nullptr;
  ctx.root = root;
  // A fixup must not call Defer, since growing the vector could invalidate this loop's iterators.
  for (auto& f : ctx.fixups) f();
  return root;
}

SceneObject* ObjectTreeLoader::BuildObject(const Json& j, SceneObject* parent, Scene* scene,
                                           const std::string& parentPath, Context& ctx) {
  if (!j.is_object()) {
    Problem(parentPath, "an object must be a JSON object");
    return nullptr;
  }
  std::string name;
  if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
  if (name.empty()) Problem(parentPath, "an object has no name");
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  SceneObject& obj = engine_.CreateObjectSilently(name, parent, scene);
  // Set before components load, because a field may resolve a "child:" name at once and not wait
  // for the fixups.
  if (!ctx.root) ctx.root = &obj;
  // The first JSON exception skips the remaining settings. SetLocal comes last, so one thrown by
  // "scale" leaves the whole placement unchanged while "active" and "layer" stay applied.
  try {
    if (j.contains("active")) obj.activeSelf_ = j.at("active").get<bool>();
    if (j.contains("layer")) {
      const Json& layer = j.at("layer");
      int index =
          layer.is_number_integer() ? layer.get<int>() : engine_.LayerFromName(layer.get<std::string>());
      if (index < 0 || index >= 32)
        Problem(path, "unknown layer " + layer.dump());
      else
        obj.SetLayer(index);
    }
    Transform& t = obj.GetTransform();
    Vec3 pos = t.LocalPosition(), scale = t.LocalScale();
    Quat rot = t.LocalRotation();
    if (j.contains("position")) FieldTraits<Vec3>::Load(pos, j.at("position"), ctx);
    if (j.contains("rotation")) FieldTraits<Quat>::Load(rot, j.at("rotation"), ctx);
    if (j.contains("scale")) FieldTraits<Vec3>::Load(scale, j.at("scale"), ctx);
    t.SetLocal(pos, rot, scale);
  } catch (const Json::exception& e) {
    Problem(path, std::string("bad object settings: ") + e.what());
  }
  if (j.contains("components")) {
    const Json& comps = j.at("components");
    if (!comps.is_array()) {
      Problem(path, "\"components\" must be an array");
    } else {
      for (const Json& c : comps) LoadComponent(obj, c, path, ctx);
    }
  }
  if (j.contains("children")) {
    const Json& children = j.at("children");
    if (!children.is_array()) {
      Problem(path, "\"children\" must be an array");
    } else {
      // At the limit the object itself is kept without its children. depth_ is restored after the
      // loop, so siblings are measured from the same level.
      if (depth_ >= MaxDepth) {
        Problem(path, "objects are nested more than " + std::to_string(MaxDepth) + " levels deep");
        return &obj;
      }
      ++depth_;
      for (const Json& c : children) BuildObject(c, &obj, scene, path, ctx);
      --depth_;
    }
  }
  return &obj;
}

void ObjectTreeLoader::LoadComponent(SceneObject& obj, const Json& j, const std::string& path, Context& ctx) {
  if (!j.is_object() || !j.contains("type") || !j.at("type").is_string()) {
    Problem(path, "a component needs a \"type\"");
    return;
  }
  std::string typeName = j.at("type").get<std::string>();
  const TypeInfo* type = engine_.FindType(typeName);
  if (!type || !type->factory) {
    Problem(path, "unknown component type '" + typeName + "'");
    return;
  }
  std::unique_ptr<Component> c = type->factory();
  // The reference stays good after the move below, which passes on ownership and does not relocate
  // the component.
  Component& comp = *c;
  obj.AttachSilently(std::move(c));
  ctx.current = &obj;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type") continue;
    // Set before the load so that a problem raised through the context names its field, as in
    // "Ship/Gun/Mover.speed".
    ctx.where = path + "/" + typeName + "." + key;
    if (key == "enabled") {
      if (it->is_boolean())
        comp.SetEnabled(it->get<bool>());
      else
        Problem(ctx.where, "\"enabled\" must be true or false");
      continue;
    }
    const FieldInfo* field = type->FindField(key);
    if (!field) {
      Problem(ctx.where, "no field '" + key + "' on " + typeName);
      continue;
    }
    if (field->flags & kFieldRuntime) {
      Problem(ctx.where, "'" + key + "' is run-time state and cannot be set from content");
      continue;
    }
    // Caught per field, so one bad value does not stop the fields after it.
    try {
      field->load(comp, *it, ctx);
    } catch (const std::exception& e) {
      Problem(ctx.where, std::string("bad value ") + it->dump() + ": " + e.what());
    }
  }
}

}  // namespace eng
