#pragma once
#include <string>

#include "engine/object/Object.hpp"
#include "engine/object/TypeInfo.hpp"

namespace eng {

class SceneObject;
class Collider;
class Routine;
class RoutineHandle;

// Base of every behaviour attached to a scene object. Lifecycle: created -> initialised (OnCreate ran,
// the first time its object was active in the tree) -> started (OnStart ran before its first frame or
// fixed hook) -> dead (Destroy). OnEnable/OnDisable follow every change of (enabled && active in tree).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& Owner() const { return *owner_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, initialised, not dead and its object active in the tree.
  bool ActiveAndEnabled() const { return effective_; }
  bool Initialised() const { return initialised_; }
  bool Started() const { return started_; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnParentChanged() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnAppPause(bool) {}
  virtual void OnAppFocus(bool) {}

  // Runs the routine now, up to its first wait; it then belongs to this component and stops when this
  // component's object is deactivated or destroyed (not when the component is merely disabled).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Calls a method registered by name in the type description; false when there is none.
  bool Call(std::string_view method);

  virtual const TypeInfo& Type() const = 0;
  std::string TypeName() const override;
  std::string ToString() const override;

  static void Describe(TypeBuilder<Component>& t) { t.Name("Component"); }

  int RoutineCount() const { return routineCount_; }

 private:
  friend class Engine;
  friend class SceneObject;
  friend class RoutineScheduler;
  friend class Cloner;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool initialised_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool effective_ = false;
  bool hooksRegistered_ = false;
  int routineCount_ = 0;
};

// Derive components from this to get Type() for free: `class Coin : public ComponentOf<Coin, Pickup>`.
template <class Self, class BaseT = Component>
class ComponentOf : public BaseT {
 public:
  const TypeInfo& Type() const override { return TypeOf<Self>(); }
};

template <class T>
constexpr uint32_t HookMaskOf() {
  uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) mask |= kHookFixed;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= kHookLate;
  return mask;
}

}  // namespace eng
