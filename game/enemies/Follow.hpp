#pragma once
#include <string>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

// Keeps a decoration glued to a part of another object: after everything else has moved this frame it
// copies the world position and rotation of Target, which it may find once by name in its own tree.
class Follow : public eng::ComponentOf<Follow> {
 public:
  eng::Ref<eng::SceneObject> Target;
  std::string TargetName;

  void OnLateFrame() override;
  // The first object named name below root (root included), depth first, parents before children.
  static eng::SceneObject* Find(eng::SceneObject& root, const std::string& name);

  static void Describe(eng::TypeBuilder<Follow>& t);

 private:
  bool alreadySearched = false;
};

}  // namespace quarn
