#pragma once
#include <string>
#include <vector>

namespace eng {

class SceneObject;

// A loaded scene: a name, a build index and its root objects in order.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  // Live root objects in order.
  std::vector<SceneObject*> RootObjects() const;
  const std::vector<SceneObject*>& RawRoots() const { return roots_; }

 private:
  friend class Scenes;
  friend class Engine;
  friend class SceneObject;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<SceneObject*> roots_;
};

}  // namespace eng
