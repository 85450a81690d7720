/*
 * Copies an object tree in two passes that share a CloneMap. CopyTree creates the objects and
 * components and records each source with its copy; CopyFields then walks the source again and
 * copies the field values. Splitting the work means every counterpart is in the map before a
 * reference is copied, whichever way it points in the tree. Activation comes last.
 */
#include "engine/assets/Cloner.hpp"

#include <vector>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

SceneObject& Cloner::CopyTree(SceneObject& source, SceneObject* parent, CloneMap& map) {
  Engine& engine = source.GetEngine();
  // Parent first, the object before its components: ids follow that order.
  SceneObject& copy = engine.CreateObjectSilently(source.NameKey(), parent, nullptr);
  map.Add(&source, &copy);
  copy.activeSelf_ = source.activeSelf_;
  copy.layer_ = source.layer_;
  const Transform& st = source.GetTransform();
  copy.GetTransform().SetLocal(st.LocalPosition(), st.LocalRotation(), st.LocalScale());
  for (auto& c : source.components_) {
    if (c->Dead()) continue;
    const TypeInfo& type = c->Type();
    if (!type.factory) {
      Log::Error("Cannot copy component of abstract type " + type.name, c.get());
      continue;
    }
    std::unique_ptr<Component> cc = type.factory();
    cc->enabled_ = c->enabled_;
    // Taken before the move, since cc is null afterwards.
    Component& ref = *cc;
    copy.AttachSilently(std::move(cc));
    map.Add(c.get(), &ref);
  }
  for (SceneObject* child : source.children_)
    if (!child->Dead()) CopyTree(*child, &copy, map);
  return copy;
}

namespace {

// Must skip the same dead children as CopyTree; a child without a map entry would give a null copy
// here.
void CopyFields(SceneObject& source, CloneMap& map) {
  auto* copy = static_cast<SceneObject*>(map.Find(&source));
  size_t ci = 0;
  for (auto& c : source.Components()) {
    if (c->Dead() || !c->Type().factory) continue;
    // ci counts only components that CopyTree copied, so both skip tests must agree. With a dead
    // component between two live ones, source index 2 pairs with copy index 1.
    Component& dst = *copy->Components()[ci++];
    c->Type().ForEachField([&](const FieldInfo& f) {
      if (f.flags & kFieldRuntime) return;  // runtime state starts fresh in the copy
      f.copy(dst, *c, map);
    });
  }
  for (SceneObject* child : source.Children())
    if (!child->Dead()) CopyFields(*child, map);
}

}  // namespace

SceneObject& Cloner::Instantiate(SceneObject& source, SceneObject* parent, bool keepWorld) {
  CloneMap map;
  Vec3 worldPos = source.GetTransform().Position();
  Quat worldRot = source.GetTransform().Rotation();
  Vec3 worldScale = source.GetTransform().LossyScale();
  SceneObject& copy = CopyTree(source, parent, map);
  CopyFields(source, map);
  if (keepWorld) {
    Vec3 ps = parent ? parent->GetTransform().LossyScale() : Vec3::One();
    // A world scale of 6 under a parent scale of 2 gives a local 3; a flat parent axis gives 0
    // instead of a division by zero.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    copy.GetTransform().SetLocalScale(
        {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    copy.GetTransform().SetRotation(worldRot);
    copy.GetTransform().SetPosition(worldPos);
  }
  copy.GetEngine().ActivateTree(copy);
  return copy;
}

SceneObject& Cloner::Instantiate(SceneObject& source, Vec3 position, Quat rotation, SceneObject* parent) {
  CloneMap map;
  SceneObject& copy = CopyTree(source, parent, map);
  CopyFields(source, map);
  // Scale is left as CopyTree set it, the source's local scale.
  copy.GetTransform().SetRotation(rotation);
  copy.GetTransform().SetPosition(position);
  copy.GetEngine().ActivateTree(copy);
  return copy;
}

}  // namespace eng
