#pragma once
#include "engine/base/Quat.hpp"
#include "engine/base/Vec.hpp"

namespace eng {

class SceneObject;
class CloneMap;

// Deep copies of object trees, templates and live objects alike: every object (inactive ones too) and
// component is copied by its type description, references into the copied tree are remapped to the copy,
// names, active flags, layers, enabled flags and local placements are kept, ids are fresh. The copy is
// attached and placed before its lifecycle runs, so OnCreate/OnEnable already see the parent.
class Cloner {
 public:
  // keepWorld: the copy keeps the source's world placement under the new parent; otherwise its local one.
  static SceneObject& Instantiate(SceneObject& source, SceneObject* parent = nullptr, bool keepWorld = false);
  static SceneObject& Instantiate(SceneObject& source, Vec3 position, Quat rotation,
                                  SceneObject* parent = nullptr);

 private:
  static SceneObject& CopyTree(SceneObject& source, SceneObject* parent, CloneMap& map);
};

inline SceneObject& Instantiate(SceneObject& source, SceneObject* parent = nullptr, bool keepWorld = false) {
  return Cloner::Instantiate(source, parent, keepWorld);
}
inline SceneObject& Instantiate(SceneObject& source, Vec3 position, Quat rotation,
                                SceneObject* parent = nullptr) {
  return Cloner::Instantiate(source, position, rotation, parent);
}

}  // namespace eng
