/*
 * Keeps the enabled animators and clip players of one engine, advances them in the animation
 * phase, and caches the graphs and clips they load by path. Components add and remove themselves
 * as they are enabled and disabled, possibly from callbacks in the middle of an update. The list
 * type therefore defers structural changes until its walk has ended.
 */
#include "engine/anim/AnimationSystem.hpp"

#include <algorithm>

#include "engine/anim/AnimClip.hpp"
#include "engine/anim/AnimGraph.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/EngineLocal.hpp"

namespace eng {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  // The callback captures this, so the system must stay at the same address for as long as the
  // engine may run it.
  engine.AddSystem(Phase::Animation, SystemOrder, [this] { Update(engine_.ScaledDelta()); });
}

AnimationSystem& AnimationSystem::Of(Engine& engine) {
  // Making it adds engine systems, which is unsafe from inside another system's run.
  if (!Find(engine) && engine.CurrentPhase() != Phase::Idle)
    Log::Warning("Animation system made during a frame; call RegisterAnimationTypes at start-up");
  return EngineLocal<AnimationSystem>::Of(engine);
}

// Lets callers reach the system without making one; the result may be null and has to be checked.
AnimationSystem* AnimationSystem::Find(const Engine& engine) {
  return EngineLocal<AnimationSystem>::Find(engine);
}

void AnimationSystem::Add(Animator& animator) {
  animators_.Add(animator, engine_.OrderOf(animator.Type()).frame);
}
void AnimationSystem::Remove(Animator& animator) {
  animators_.Remove(animator);
}
void AnimationSystem::Add(ClipPlayer& player) {
  players_.Add(player, engine_.OrderOf(player.Type()).frame);
}
void AnimationSystem::Remove(ClipPlayer& player) {
  players_.Remove(player);
}

void AnimationSystem::Update(double dt) {
  animators_.ForEach([dt](Component& c) { static_cast<Animator&>(c).Advance(dt); });
  players_.ForEach([dt](Component& c) { static_cast<ClipPlayer&>(c).Advance(dt); });
}

std::shared_ptr<const AnimGraph> AnimationSystem::Graph(const std::string& path) {
  auto it = graphs_.find(path);
  if (it != graphs_.end()) return it->second;
  const Json* json = engine_.Assets().Data(path);
  if (!json) Log::Error("Animation controller could not be read: " + path);
  auto graph = json ? AnimGraph::FromJson(*json, path) : nullptr;
  // Null is stored too, so later requests for a bad path return at the lookup without reading or
  // logging again.
  graphs_.emplace(path, graph);  // a missing file is reported once
  return graph;
}

std::shared_ptr<const AnimClip> AnimationSystem::Clip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  const Json* json = engine_.Assets().Data(path);
  if (!json) Log::Error("Animation clip could not be read: " + path);
  auto clip = json ? AnimClip::FromJson(*json, path) : nullptr;
  clips_.emplace(path, clip);
  return clip;
}

// ---------------------------------------------------------------- List

void AnimationSystem::List::Insert(const Entry& e) {
  // Sorted by order, then by instance id. With entries (0, id 5) and (10, id 2), a new (0, id 9)
  // goes between them.
  auto pos = std::upper_bound(items_.begin(), items_.end(), e, [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.id < b.id;
  });
  items_.insert(pos, e);
}

void AnimationSystem::List::Add(Component& c, int order) {
  // Order and id are copied into the entry, so sorting never needs the component, which may be
  // gone by then.
  Entry e{&c, order, c.InstanceId()};
  if (walking_)
    pending_.push_back(e);
  else
    Insert(e);
}

void AnimationSystem::List::Remove(Component& c) {
  std::erase_if(pending_, [&](const Entry& e) { return e.c == &c; });
  for (Entry& e : items_)
    if (e.c == &c) {
      // Erasing here during a walk would shift later entries under the index and skip one, so the
      // slot is only emptied.
      e.c = nullptr;
      holes_ = true;
    }
  if (!walking_ && holes_) {
    std::erase_if(items_, [](const Entry& e) { return !e.c; });
    holes_ = false;
  }
}

template <class F>
void AnimationSystem::List::ForEach(F&& fn) {
  walking_ = true;
  // No entry is inserted or erased while this runs, so indices stay valid. The null test is made
  // just before each call because an earlier call may have removed a later component.
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].c) fn(*items_[i].c);
  walking_ = false;
  if (holes_) {
    std::erase_if(items_, [](const Entry& e) { return !e.c; });
    holes_ = false;
  }
  // Additions made during the walk join here, so they get their first call in the next one.
  for (const Entry& e : pending_) Insert(e);
  pending_.clear();
}

size_t AnimationSystem::List::Count() const {
  // Waiting components count and emptied slots do not, so the number is right even during a walk.
  size_t n = pending_.size();
  for (const Entry& e : items_) n += e.c ? 1 : 0;
  return n;
}

}  // namespace eng
