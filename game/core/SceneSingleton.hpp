#pragma once
#include <string>
#include <typeindex>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace quarn {

// Base of the long-lived actors: one registered live instance per type, reached as T::Instance().
// The registration belongs to the engine, so a fresh engine starts with none.
template <class T>
class SceneSingleton : public eng::Component {
 public:
  static T& Instance() { return GetInstance(); }

  static T& GetInstance() {
    if (T* t = Lookup()) return *t;
    eng::RaiseError("There is no " + SingletonName() + "!");
  }

  static bool HasInstance() { return Lookup() != nullptr; }

  void OnCreate() override {
    eng::Component*& slot = Slot();
    if (slot && slot != this && !slot->Dead()) {
      eng::Log::Error("There are two instances of " + SingletonName() + "!", this);
    }
    slot = this;  // the last one created wins
  }

  void OnDestroy() override {
    eng::Component*& slot = Slot();
    if (slot == this) slot = nullptr;
  }

  static void Describe(eng::TypeBuilder<SceneSingleton<T>>& t) {
    // typeid keeps the names of different singleton bases apart without asking T's own description,
    // which is still being built when this runs.
    t.Name(std::string("SceneSingleton<") + typeid(T).name() + ">").template Base<eng::Component>();
  }

 private:
  static std::string SingletonName() { return eng::TypeOf<T>().name; }
  static eng::Component*& Slot() { return eng::Engine::Current().SingletonSlot(std::type_index(typeid(T))); }
  static T* Lookup() {
    eng::Engine* engine = eng::Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // A plain look-up first: asking for a singleton that does not exist touches the heap only the
    // first time (its entry).
    const std::type_index type(typeid(T));
    eng::Component* found = engine->FindSingleton(type);
    if (found && !found->Dead()) return static_cast<T*>(found);
    if (engine->SingletonKnownAbsent(type)) return nullptr;
    T* live = engine->FindFirstLive<T>();
    if (live) {
      Slot() = live;
    } else {
      engine->MarkSingletonAbsent(type);
    }
    return live;
  }
};

}  // namespace quarn
