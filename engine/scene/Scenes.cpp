/*
 * Holds the registry of scene names and builders and the list of loaded scenes, and loads or
 * unloads them on request. LoadAdditiveAsync and UnloadAsync only queue a request and return its
 * op; ProcessPending does the work and completes the op. While a builder runs, building_ points at
 * its scene, so Active() names that one. Objects are destroyed through the engine, and a scene
 * leaving the list first clears its roots' pointers to it.
 */
#include "engine/scene/Scenes.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  for (SceneObject* r : roots_)
    if (!r->Dead()) out.push_back(r);
  return out;
}

// Hands over the address of this op, so the op must outlive the wait.
void AsyncOp::await_suspend(Routine::Handle h) const {
  detail::SuspendOn(h, WaitKind::Poll, 0, this);
}

// The first scene counts as loaded from the start but stays empty until LoadFirstNow runs its
// builder. The other two are kept out of loaded_, so Get, GetAt and Count do not see them.
Scenes::Scenes(Engine& engine) : engine_(engine) {
  const std::string& first = engine.Config().firstSceneName;
  entries_.push_back({first, 0, nullptr});
  auto scene = std::make_unique<Scene>(first, 0);
  scene->loaded_ = true;
  loaded_.push_back(std::move(scene));
  keepAlive_ = std::make_unique<Scene>("KeepAlive", -1);
  keepAlive_->loaded_ = true;
  templates_ = std::make_unique<Scene>("Templates", -1);
  templates_->loaded_ = true;
}

Scenes::~Scenes() = default;

// A known name keeps its index and only gets the new builder.
int Scenes::Register(const std::string& name, Builder builder) {
  for (auto& e : entries_) {
    if (e.name == name) {
      e.builder = std::move(builder);
      return e.buildIndex;
    }
  }
  // One above the highest index in use: with 0 and 5 taken the next is 6, so gaps are not filled.
  int index = 0;
  for (auto& e : entries_) index = std::max(index, e.buildIndex + 1);
  return Register(name, index, std::move(builder));
}

int Scenes::Register(const std::string& name, int buildIndex, Builder builder) {
  for (auto& e : entries_) {
    if (e.name == name) {
      e.builder = std::move(builder);
      e.buildIndex = buildIndex;
      return buildIndex;
    }
  }
  entries_.push_back({name, buildIndex, std::move(builder)});
  return buildIndex;
}

const Scenes::Entry* Scenes::FindEntry(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

int Scenes::BuildIndexOf(std::string_view name) const {
  const Entry* e = FindEntry(name);
  return e ? e->buildIndex : -1;
}

// When entries share an index, the earliest in the list answers.
const std::string* Scenes::NameOf(int buildIndex) const {
  for (auto& e : entries_)
    if (e.buildIndex == buildIndex) return &e.name;
  return nullptr;
}

AsyncOp Scenes::LoadAdditiveAsync(std::string_view name) {
  AsyncOp op;
  if (!FindEntry(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
    // The op comes back already done and failed, so code awaiting it goes on at once instead of
    // waiting for a load that will not happen.
    op.Complete(true);
    return op;
  }
  // The queued copy shares its state with the returned op, so completing one shows in the other.
  requests_.push_back({true, 0, std::string(name), op, engine_.FrameCount()});
  return op;
}

AsyncOp Scenes::LoadAdditiveAsync(int buildIndex) {
  const std::string* name = NameOf(buildIndex);
  if (!name) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    AsyncOp op;
    op.Complete(true);
    return op;
  }
  return LoadAdditiveAsync(*name);
}

AsyncOp Scenes::UnloadAsync(std::string_view name) {
  AsyncOp op;
  Scene* s = Get(name);
  if (!s) {
    Log::Warning("Scene '" + std::string(name) + "' is not loaded and cannot be unloaded");
    op.Complete(true);
    return op;
  }
  // Marked at once, so Get no longer finds the scene although it stays in loaded_ until
  // ProcessPending removes it.
  s->unloading_ = true;
  requests_.push_back({false, 0, std::string(name), op, engine_.FrameCount()});
  return op;
}

Scene* Scenes::Get(std::string_view name) const {
  for (auto& s : loaded_)
    if (s->name_ == name && !s->unloading_) return s.get();
  return nullptr;
}

// Takes a position in the loaded list, not a build index, and also returns scenes waiting to be
// unloaded.
Scene* Scenes::GetAt(int loadedIndex) const {
  if (loadedIndex < 0 || loadedIndex >= static_cast<int>(loaded_.size())) return nullptr;
  return loaded_[static_cast<size_t>(loadedIndex)].get();
}

int Scenes::Count() const {
  return static_cast<int>(loaded_.size());
}

// Outside a builder this is the first scene in the list, which must therefore not be empty.
Scene& Scenes::Active() const {
  return building_ ? *building_ : *loaded_.front();
}

void Scenes::ForEachRootInOrder(const std::function<void(SceneObject&)>& fn) const {
  for (auto& s : loaded_) {
    // Indexing with a fresh size each turn lets fn add roots to the scene being walked; they are
    // visited too.
    for (size_t i = 0; i < s->roots_.size(); ++i)
      if (!s->roots_[i]->Dead()) fn(*s->roots_[i]);
  }
  for (size_t i = 0; i < keepAlive_->roots_.size(); ++i)
    if (!keepAlive_->roots_[i]->Dead()) fn(*keepAlive_->roots_[i]);
}

void Scenes::Build(const Entry& entry, AsyncOp* op) {
  auto scene = std::make_unique<Scene>(entry.name, entry.buildIndex);
  Scene* s = scene.get();
  // Listed before its builder runs, so the builder can already find the scene by name.
  loaded_.push_back(std::move(scene));
  // Saved and restored rather than reset to null, so a build started inside another gives the
  // outer scene back.
  Scene* saved = building_;
  building_ = s;
  // Objects are built without lifecycle calls, then woken together once the scene is complete.
  if (entry.builder) entry.builder(engine_, *s);
  building_ = saved;
  s->loaded_ = true;
  // Waking objects may add or remove roots, so the loop runs over a copy.
  std::vector<SceneObject*> roots = s->roots_;
  for (SceneObject* r : roots)
    if (!r->Dead()) engine_.ActivateTree(*r);
  // Completed last, so whoever awaits the load finds the objects built and awake.
  if (op) op->Complete();
}

void Scenes::Unload(Scene& scene) {
  std::vector<SceneObject*> roots = scene.roots_;
  for (SceneObject* r : roots) engine_.Destroy(*r);
  // This flag is what the sweep at the end of ProcessPending looks for.
  scene.loaded_ = false;
}

void Scenes::ProcessPending() {
  if (requests_.empty()) return;
  // Ready requests are moved out before any is run, because builders may queue new ones and would
  // disturb a loop over requests_.
  std::vector<Request> ready;
  // Requests made in this frame's input phase wait for the next frame.
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (it->requestedFrame < engine_.FrameCount() + 1) {
      ready.push_back(std::move(*it));
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& r : ready) {
    if (r.load) {
      if (const Entry* e = FindEntry(r.name)) Build(*e, &r.op);
    } else {
      for (auto& s : loaded_) {
        // The name alone is not enough: another scene of the same name may still be in use.
        if (s->name_ == r.name && s->unloading_) {
          Unload(*s);
          break;
        }
      }
      r.op.Complete();
    }
  }
  // Unloaded scenes leave the list once their objects are marked dead; memory goes at frame end.
  std::erase_if(loaded_, [](const std::unique_ptr<Scene>& s) {
    if (s->loaded_) return false;
    for (SceneObject* r : s->roots_) {
      // The roots are dead; detach them so the engine frees them without touching this scene.
      r->scene_ = nullptr;
    }
    return true;
  });
}

// The first scene already exists in loaded_, so unlike Build this creates none and only fills it.
// Without a builder it does nothing.
void Scenes::LoadFirstNow() {
  Scene& first = *loaded_.front();
  const Entry* e = FindEntry(first.name_);
  if (!e || !e->builder) return;
  Scene* saved = building_;
  building_ = &first;
  e->builder(engine_, first);
  building_ = saved;
  std::vector<SceneObject*> roots = first.roots_;
  for (SceneObject* r : roots)
    if (!r->Dead()) engine_.ActivateTree(*r);
}

// Leaves the objects in keepAlive_ and templates_ alone; DestroyAll is the one that takes those as
// well.
void Scenes::ReloadFirst() {
  for (auto& s : loaded_) {
    std::vector<SceneObject*> roots = s->roots_;
    for (SceneObject* r : roots) engine_.Destroy(*r);
  }
  // Everything but the first scene is unloaded; the first one is rebuilt.
  for (size_t i = 1; i < loaded_.size(); ++i) loaded_[i]->loaded_ = false;
  std::erase_if(loaded_, [&](const std::unique_ptr<Scene>& s) {
    if (s->loaded_) return false;
    for (SceneObject* r : s->roots_) r->scene_ = nullptr;
    return true;
  });
  // Cleared before the rebuild, so requests made by the first scene's builder survive.
  requests_.clear();
  LoadFirstNow();
}

// Destroys the objects but keeps the scenes themselves in place, still marked as loaded.
void Scenes::DestroyAll() {
  for (auto& s : loaded_) {
    std::vector<SceneObject*> roots = s->roots_;
    for (SceneObject* r : roots) engine_.Destroy(*r);
  }
  std::vector<SceneObject*> roots = keepAlive_->roots_;
  for (SceneObject* r : roots) engine_.Destroy(*r);
  roots = templates_->roots_;
  for (SceneObject* r : roots) engine_.Destroy(*r);
}

}  // namespace eng
