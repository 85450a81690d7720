#include "game/world/Pool.hpp"

#include <algorithm>

#include "engine/assets/Cloner.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"

namespace quarn {

void Pool::OnCreate() {
  SceneSingleton<Pool>::OnCreate();
}

eng::SceneObject& Pool::Container() {
  if (!PooledObjects) PooledObjects = &Owner().GetEngine().CreateObject("PooledObjects", &Owner());
  // Kept inactive, made here or authored, so that waiting copies neither simulate nor draw: a waiting coin
  // left active keeps its trigger where it was freed and pays again when she passes.
  if (PooledObjects->ActiveSelf()) PooledObjects->SetActive(false);
  return *PooledObjects;
}

void Pool::FreeQueue::pop_front() {
  if (++head < items.size()) return;
  items.clear();
  head = 0;
}

void Pool::FreeQueue::push_back(eng::SceneObject* copy) {
  if (head > 0 && items.size() == items.capacity()) {
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
    head = 0;
  }
  items.emplace_back(copy);
}

void Pool::AddCopy(const std::string& key, eng::SceneObject& tmpl) {
  eng::SceneObject& copy = eng::Instantiate(tmpl, &Container(), false);
  copy.SetName(tmpl.NameKey());
  queues_[key].push_back(&copy);
}

void Pool::WarmUp(const std::string& key, eng::SceneObject& tmpl, int poolSize) {
  eng::RunToCompletion(WarmUpRoutine(key, &tmpl, poolSize));
}

eng::Routine Pool::WarmUpRoutine(std::string key, eng::Ref<eng::SceneObject> tmpl, int poolSize) {
  FreeQueue& queue = queues_[key];
  // The handed-out count exists from here on, so the first Alloc of the key inserts nothing.
  handedOut_.try_emplace(key, 0);
  size_t& keep = keep_[key];
  keep = std::max({keep, MaxWaitingCopies, static_cast<size_t>(std::max(poolSize, 0))});
  // Room for twice the warmed copies, and never so little that the first copies going round grow it.
  const size_t room = std::max<size_t>(static_cast<size_t>(2 * std::max(poolSize, 0)), MaxWaitingCopies);
  if (queue.items.capacity() < room) {
    containerRoom_ += room - queue.items.capacity();
    queue.items.reserve(room);
    // Released copies going back under the container must not grow its list in a physics step either.
    Container().ReserveChildren(containerRoom_);
  }
  int count = poolSize - static_cast<int>(queue.size());
  for (int i = 0; i < count; ++i) {
    if (!tmpl) co_return;
    AddCopy(key, *tmpl);
    co_await eng::NextFrame{};
  }
  templates_[key] = tmpl;
}

bool Pool::ContainsKey(const std::string& key) const {
  auto it = templates_.find(key);
  return it != templates_.end() && it->second;
}

bool Pool::ContainsObjects(const std::string& key) const {
  auto it = queues_.find(key);
  return it != queues_.end() && !it->second.empty();
}

void Pool::Clear() {
  templates_.clear();
  queues_.clear();
  handedOut_.clear();
  keep_.clear();
  containerRoom_ = 0;
}

eng::SceneObject* Pool::Alloc(const std::string& key) {
  auto t = templates_.find(key);
  if (t == templates_.end() || !t->second) {
    eng::Log::Error("Need to call Warmup before Alloc for key: " + key, this);
    return nullptr;
  }
  FreeQueue& queue = queues_[key];
  // Copies destroyed while waiting (with their container) are skipped.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) {
    if (Owner().GetEngine().Config().profile.editor) eng::Log::Warning("Pool run out of " + key, this);
    AddCopy(key, *t->second);
  }
  ++handedOut_[key];
  eng::SceneObject* copy = queue.front().Get();
  queue.pop_front();
  return copy;
}

void Pool::Free(eng::SceneObject* copy) {
  if (!copy || copy->Dead() || copy->Parent() == PooledObjects.Get()) return;
  auto q = queues_.find(copy->Name());
  if (q == queues_.end()) return;
  auto h = handedOut_.find(copy->Name());
  if (h != handedOut_.end()) --h->second;
  auto keep = keep_.find(copy->Name());
  if (q->second.size() >= (keep != keep_.end() ? keep->second : MaxWaitingCopies)) {
    // Sections hand back the coins they were authored with too; past this many waiting, the pool would
    // only grow for the rest of the run.
    Owner().GetEngine().Destroy(*copy);
    return;
  }
  q->second.push_back(copy);
  copy->SetParent(&Container(), true);
}

void Pool::FreeCopies(const std::string& key, std::vector<eng::SceneObject*>& out) const {
  auto it = queues_.find(key);
  if (it == queues_.end()) return;
  const FreeQueue& queue = it->second;
  for (size_t i = queue.head; i < queue.items.size(); ++i)
    if (eng::SceneObject* copy = queue.items[i].Get()) out.push_back(copy);
}

int Pool::FreeCount(const std::string& key) const {
  auto it = queues_.find(key);
  return it == queues_.end() ? 0 : static_cast<int>(it->second.size());
}

int Pool::HandedOut(const std::string& key) const {
  auto it = handedOut_.find(key);
  return it == handedOut_.end() ? 0 : it->second;
}

void Pool::Describe(eng::TypeBuilder<Pool>& t) {
  t.Name("Pool").Base<SceneSingleton<Pool>>();
  t.Field("PooledObjects", &Pool::PooledObjects);
}

}  // namespace quarn
