#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOp.hpp"
#include "engine/scene/Scene.hpp"

namespace eng {

class Engine;
class SceneObject;

// The build list and the loaded scenes. Loads and unloads are additive and asynchronous: they complete
// at the start of a later frame, when the new scene's objects get their lifecycle calls.
class Scenes {
 public:
  using Builder = std::function<void(Engine&, Scene&)>;

  explicit Scenes(Engine& engine);
  ~Scenes();

  // Registers a scene in the build list; its builder creates the root objects (from code or content).
  int Register(const std::string& name, Builder builder);
  int Register(const std::string& name, int buildIndex, Builder builder);
  int BuildIndexOf(std::string_view name) const;  // -1 when unknown
  const std::string* NameOf(int buildIndex) const;
  bool Exists(std::string_view name) const { return BuildIndexOf(name) >= 0; }

  AsyncOp LoadAdditiveAsync(std::string_view name);
  AsyncOp LoadAdditiveAsync(int buildIndex);
  AsyncOp UnloadAsync(std::string_view name);
  Scene* Get(std::string_view name) const;  // a loaded scene or null
  Scene* GetAt(int loadedIndex) const;
  bool IsLoaded(std::string_view name) const { return Get(name) != nullptr; }
  int Count() const;  // loaded scenes
  // Destroys everything except the keep-alive objects and builds the first scene again.
  void ReloadFirst();

  Scene& Active() const;  // where new root objects go
  Scene& KeepAliveScene() const { return *keepAlive_; }
  // Templates live here, asleep: never activated, never found by searches.
  Scene& TemplateScene() const { return *templates_; }
  // Loaded scenes in load order, then the keep-alive set.
  void ForEachRootInOrder(const std::function<void(SceneObject&)>& fn) const;
  // Runs in the input phase: finishes the loads and unloads requested before this frame.
  void ProcessPending();
  // Builds the first registered scene now (engine start-up).
  void LoadFirstNow();
  void DestroyAll();

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  struct Request {
    bool load;
    int entry;
    std::string name;
    AsyncOp op;
    uint64_t requestedFrame;
  };
  void Build(const Entry& entry, AsyncOp* op);
  void Unload(Scene& scene);
  const Entry* FindEntry(std::string_view name) const;

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> keepAlive_;
  std::unique_ptr<Scene> templates_;
  Scene* building_ = nullptr;
  std::vector<Request> requests_;
};

}  // namespace eng
