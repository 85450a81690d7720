#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class Animator;
class ClipPlayer;
class AnimGraph;
class AnimClip;
class Component;

// The animation module's per-engine state: the enabled animators and clip players, updated in the
// animation phase (animators first, each list in execution order, then creation order), and the graphs
// and clips parsed from content, once per path.
class AnimationSystem {
 public:
  static constexpr int SystemOrder = 0;

  explicit AnimationSystem(Engine& engine);
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The engine's system, made on first use (RegisterAnimationTypes makes it at start-up).
  static AnimationSystem& Of(Engine& engine);
  static AnimationSystem* Find(const Engine& engine);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(ClipPlayer& player);
  void Remove(ClipPlayer& player);
  size_t AnimatorCount() const { return animators_.Count(); }

  // One animation phase: every enabled animator and clip player advances by dt (scaled seconds).
  void Update(double dt);

  std::shared_ptr<const AnimGraph> Graph(const std::string& path);
  std::shared_ptr<const AnimClip> Clip(const std::string& path);

 private:
  // Components in update order. Changes while the list is being walked leave a tombstone or wait in
  // `pending` until the walk ends, so the walk neither skips nor repeats anyone.
  class List {
   public:
    List() {
      items_.reserve(1024);
      pending_.reserve(64);
    }
    void Add(Component& c, int order);
    void Remove(Component& c);
    template <class F>
    void ForEach(F&& fn);
    size_t Count() const;

   private:
    struct Entry {
      Component* c;
      int order;
      uint32_t id;
    };
    void Insert(const Entry& e);
    std::vector<Entry> items_, pending_;
    bool walking_ = false, holes_ = false;
  };

  Engine& engine_;
  List animators_;
  List players_;
  std::map<std::string, std::shared_ptr<const AnimGraph>> graphs_;
  std::map<std::string, std::shared_ptr<const AnimClip>> clips_;
};

}  // namespace eng
