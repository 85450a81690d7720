/*
 * Each late frame copies the position and rotation of one scene object onto the owner. The source
 * is either set beforehand or looked up by name once, on the first late frame, by climbing to the
 * top of the owner's tree and searching down from there.
 */
#include "game/enemies/Follow.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

eng::SceneObject* Follow::Find(eng::SceneObject& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (eng::SceneObject* child : root.Children())
    if (eng::SceneObject* found = Find(*child, name)) return found;
  return nullptr;
}

void Follow::OnLateFrame() {
  if (!alreadySearched) {
    // Set before the search, so a name that isn't found is logged once and not looked for again.
    alreadySearched = true;
    if (!Target && !TargetName.empty()) {
      eng::SceneObject* root = &Owner();
      while (root->Parent()) root = root->Parent();
      Target = Find(*root, TargetName);
      if (!Target) eng::Log::Error("Follow can't find TargetName " + TargetName, this);
    }
  }
  const eng::SceneObject* target = Target.Get();
  if (!target) return;
  eng::Transform& t = Owner().GetTransform();
  t.SetPosition(target->GetTransform().Position());
  t.SetRotation(target->GetTransform().Rotation());
}

void Follow::Describe(eng::TypeBuilder<Follow>& t) {
  t.Name("Follow").Base<eng::Component>();
  t.Field("Target", &Follow::Target);
  t.Field("TargetName", &Follow::TargetName);
  t.Runtime("alreadySearched", &Follow::alreadySearched);
}

}  // namespace quarn
