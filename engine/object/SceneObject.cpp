/*
 * Keeps the scene hierarchy and each object's component list consistent. Reparenting updates the
 * child or root lists, the transform's parent link and the scene pointer together, then has the
 * engine refresh the tree, as a change of the active flag does. Lookups walk those lists and skip
 * dead objects, which can still be in them. Components get their owner here before the engine
 * hears of them.
 */
#include "engine/object/SceneObject.hpp"

#include <algorithm>

#include "engine/loop/Engine.hpp"
#include "engine/scene/Scene.hpp"

namespace eng {

SceneObject::SceneObject(Engine& engine, NameId name) : engine_(engine), name_(name), transform_(*this) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::ToString() const {
  return Name() + " (SceneObject)";
}

void SceneObject::SetActive(bool active) {
  if (dead_ || activeSelf_ == active) return;
  activeSelf_ = active;
  engine_.RefreshTree(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (dead_ || parent == parent_ || parent == this) return;
  if (parent && parent->IsDescendantOf(*this)) return;  // would make a cycle
  // The world placement must be read before relinking, while the transform still hangs under the
  // old parent.
  Vec3 pos = transform_.Position();
  Quat rot = transform_.Rotation();
  Vec3 scale = transform_.LossyScale();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (scene_) {
    std::erase(scene_->roots_, this);
  }
  parent_ = parent;
  transform_.parent_ = parent ? &parent->transform_ : nullptr;
  if (parent) {
    parent->children_.push_back(this);
    if (scene_ != parent->scene_) {
      // Every descendant stores its own scene pointer, so a move to another scene has to visit the
      // whole subtree.
      std::vector<SceneObject*> stack{this};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene_ = parent->scene_;
        for (SceneObject* c : o->children_) stack.push_back(c);
      }
    }
  } else {
    scene_->roots_.push_back(this);
  }
  transform_.MarkDirtyForced();
  if (keepWorld) {
    Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3::One();
    // Local scale is world scale over parent scale: 2 under a parent of 4 gives 0.5. An axis the
    // parent flattens to 0 gets 0 instead of a division by zero.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    transform_.SetLocalScale(
        {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    transform_.SetRotation(rot);
    transform_.SetPosition(pos);
  }
  // Goes by index because a hook may add components, and growing the vector would invalidate
  // iterators.
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->Dead() && components_[i]->Initialised()) components_[i]->OnParentChanged();
  engine_.RefreshTree(*this);
}

int SceneObject::ChildCount() const {
  int n = 0;
  for (SceneObject* c : children_) n += c->dead_ ? 0 : 1;
  return n;
}

SceneObject* SceneObject::GetChild(int index) const {
  for (SceneObject* c : children_) {
    if (c->dead_) continue;
    // Only live children count down the index: with dead, A, B, index 1 passes A and returns B.
    if (index-- == 0) return c;
  }
  return nullptr;
}

int SceneObject::SiblingIndex() const {
  const std::vector<SceneObject*>& list = parent_ ? parent_->children_ : scene_->roots_;
  int i = 0;
  for (SceneObject* c : list) {
    if (c == this) return i;
    if (!c->dead_) ++i;
  }
  return -1;
}

// An empty path returns this object. There is no backtracking: if the first A lacks a B, "A/B" is
// null even when a second A has one.
SceneObject* SceneObject::Child(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : at->children_) {
      if (!c->dead_ && c->Name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindInTree(std::string_view name, IncludeInactive inactive) {
  // A dead or excluded object hides its whole subtree from the search.
  if (dead_ || (inactive == IncludeInactive::No && !activeInTree_)) return nullptr;
  if (Name() == name) return this;
  for (SceneObject* c : children_)
    if (SceneObject* f = c->FindInTree(name, inactive)) return f;
  return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // The reference is taken first because the pointer is empty after the move.
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  engine_.OnComponentAttached(c);
}

void SceneObject::AttachSilently(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  engine_.Register(c);
  if (engine_.phase_ == Phase::Fixed) engine_.createdInFixedStep_ = true;
}

Component& SceneObject::AddByType(const TypeInfo& type) {
  if (!type.factory) RaiseError("Cannot add abstract component type " + type.name, this);
  auto c = type.factory();
  Component& ref = *c;
  Attach(std::move(c));
  return ref;
}

void SceneObject::Remove(Component& component) {
  // A component owned by another object is ignored. The list is not touched here; the engine
  // handles the destruction.
  if (&component.Owner() == this) engine_.Destroy(component);
}

}  // namespace eng
