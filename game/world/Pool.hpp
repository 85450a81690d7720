#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

// Recycles often-used scene objects (coins, loading sections, background pieces) by key, by convention the
// template's name. Free copies wait under PooledObjects, which is kept inactive so waiting copies do not act.
class Pool : public eng::ComponentOf<Pool, SceneSingleton<Pool>> {
 public:
  eng::Ref<eng::SceneObject> PooledObjects;
  // A copy freed while this many wait for its key is destroyed instead of queued.
  static constexpr size_t MaxWaitingCopies = 128;

  void OnCreate() override;

  void WarmUp(const std::string& key, eng::SceneObject& tmpl, int poolSize);
  // Creates one copy per frame until poolSize copies wait for key.
  eng::Routine WarmUpRoutine(std::string key, eng::Ref<eng::SceneObject> tmpl, int poolSize);
  bool ContainsKey(const std::string& key) const;
  bool ContainsObjects(const std::string& key) const;
  // Forgets templates and queues; the waiting copies themselves are destroyed by the world.
  void Clear();
  // The oldest free copy, neither activated nor re-parented; null for a key never warmed up.
  eng::SceneObject* Alloc(const std::string& key);
  void Free(eng::SceneObject* copy);

  // The copies waiting for key, oldest first (appended to out).
  void FreeCopies(const std::string& key, std::vector<eng::SceneObject*>& out) const;
  int FreeCount(const std::string& key) const;
  int HandedOut(const std::string& key) const;

  static void Describe(eng::TypeBuilder<Pool>& t);

 private:
  eng::SceneObject& Container();
  void AddCopy(const std::string& key, eng::SceneObject& tmpl);

  std::map<std::string, eng::Ref<eng::SceneObject>> templates_;
  // First in, first out over a vector: a copy going round the pool moves nothing on the heap once the
  // vector has grown to the most copies ever waiting.
  struct FreeQueue {
    std::vector<eng::Ref<eng::SceneObject>> items;
    size_t head = 0;
    bool empty() const { return head == items.size(); }
    size_t size() const { return items.size() - head; }
    eng::Ref<eng::SceneObject>& front() { return items[head]; }
    void pop_front();
    void push_back(eng::SceneObject* copy);
  };
  std::map<std::string, FreeQueue> queues_;
  std::map<std::string, int> handedOut_;
  // Copies kept waiting per key: at least MaxWaitingCopies, more for a key warmed with more.
  std::map<std::string, size_t> keep_;
  // Copies the container may hold at once: the room of every key's queue.
  size_t containerRoom_ = 0;
};

}  // namespace quarn
