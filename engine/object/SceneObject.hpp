#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/NameId.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Object.hpp"
#include "engine/object/Transform.hpp"

namespace eng {

class Scene;
class Engine;

enum class IncludeInactive : bool { No = false, Yes = true };

// A named object in a scene: active flag, layer, transform, ordered children and ordered components.
class SceneObject final : public Object {
 public:
  SceneObject(Engine& engine, NameId name);
  ~SceneObject() override;

  const std::string& Name() const { return name_.Str(); }
  NameId NameKey() const { return name_; }
  void SetName(NameId name) { name_ = name; }
  bool NameContains(std::string_view part) const { return Name().find(part) != std::string::npos; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInTree() const { return activeInTree_; }
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  // Appends at the end of the new parent's children. keepWorld keeps the world placement.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  const std::vector<SceneObject*>& Children() const { return children_; }
  // Room for count children, so that parenting up to that many later moves nothing on the heap.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  int ChildCount() const;                  // live children
  SceneObject* GetChild(int index) const;  // index among live children
  int SiblingIndex() const;
  // A descendant by path of names ("A/B/C"), the first match at each level; dead objects are skipped.
  SceneObject* Child(std::string_view path) const;
  // Depth-first search below (and including) this object, the parent before its children.
  SceneObject* FindInTree(std::string_view name, IncludeInactive inactive);
  bool IsDescendantOf(const SceneObject& other) const;

  Scene* GetScene() const { return scene_; }
  bool KeepAlive() const { return keepAlive_; }
  Engine& GetEngine() const { return engine_; }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (!c->Dead())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetAll(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->Dead())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Own components first, then the children in hierarchy order.
  template <class T>
  T* GetInChildren(IncludeInactive inactive) const {
    if (dead_ || (inactive == IncludeInactive::No && !activeInTree_)) return nullptr;
    if (T* t = Get<T>()) return t;
    for (SceneObject* child : children_)
      if (T* t = child->GetInChildren<T>(inactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, IncludeInactive inactive) const {
    if (dead_ || (inactive == IncludeInactive::No && !activeInTree_)) return;
    GetAll<T>(out);
    for (SceneObject* child : children_) child->GetAllInChildren<T>(out, inactive);
  }
  template <class T>
  T* GetInParents() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  // Adds a component; when the object is active in the tree its OnCreate and OnEnable run before this
  // returns.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  Component& AddByType(const TypeInfo& type);
  void Remove(Component& component);  // destroys that component

  std::string TypeName() const override { return "SceneObject"; }
  std::string ToString() const override;

 private:
  friend class Engine;
  friend class Cloner;
  friend class Scenes;
  friend class ObjectTreeLoader;
  void Attach(std::unique_ptr<Component> component);
  void AttachSilently(std::unique_ptr<Component> component);  // no lifecycle (cloning, loading)

  Engine& engine_;
  NameId name_;
  bool activeSelf_ = true;
  bool activeInTree_ = false;
  bool keepAlive_ = false;
  int layer_ = 0;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng

#include "engine/object/RefLoad.hpp"
