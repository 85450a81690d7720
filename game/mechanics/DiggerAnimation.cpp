/*
 * Every setter writes twice: first to a fixed table in this component, then to the engine animator
 * if its graph declares the parameter. Bools and floats are read back from the table alone, so
 * they answer the same with or without an animator. Triggers differ: the animator is asked first,
 * since it can consume one without the table knowing.
 */
#include "game/mechanics/DiggerAnimation.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

void DiggerAnimation::OnCreate() {
  // A controller that was already set is kept; the search also finds an animator that is inactive
  // now.
  if (!Controller.WasSet()) Controller = Owner().GetInChildren<eng::Animator>(eng::IncludeInactive::Yes);
}

void DiggerAnimation::OnStart() {
  // Binding loads the graph: done here, not in the first fixed step that sets a parameter.
  if (eng::Animator* a = Controller.Get()) a->Graph();
}

bool DiggerAnimation::IsActive() const {
  eng::Animator* a = Controller.Get();
  // With no animator, this component's own state decides alone.
  return ActiveAndEnabled() && (!a || a->ActiveAndEnabled());
}

eng::Animator* DiggerAnimation::Forward(eng::NameId name) const {
  eng::Animator* a = Controller.Get();
  return a && a->HasParameter(name) ? a : nullptr;
}

DiggerAnimation::Param* DiggerAnimation::Find(eng::NameId name, bool create) {
  for (int i = 0; i < used_; ++i)
    if (params_[static_cast<size_t>(i)].id == name.Id()) return &params_[static_cast<size_t>(i)];
  if (!create) return nullptr;
  // Slots are not freed, so the 33rd distinct name gets null; callers then skip the table but
  // still forward to the animator.
  if (used_ == kMaxParameters) {
    eng::Log::Error("Too many animation parameters: " + name.Str(), this);
    return nullptr;
  }
  Param& p = params_[static_cast<size_t>(used_++)];
  p.id = name.Id();
  return &p;
}

const DiggerAnimation::Param* DiggerAnimation::Find(eng::NameId name) const {
  for (int i = 0; i < used_; ++i)
    if (params_[static_cast<size_t>(i)].id == name.Id()) return &params_[static_cast<size_t>(i)];
  return nullptr;
}

void DiggerAnimation::SetTrigger(eng::NameId name) {
  // The count survives ResetTrigger, which clears only the latch: two sets and one reset leave a
  // count of 2.
  if (Param* p = Find(name, true)) {
    p->latched = true;
    ++p->count;
  }
  if (eng::Animator* a = Forward(name)) a->SetTrigger(name);
}

void DiggerAnimation::ResetTrigger(eng::NameId name) {
  if (Param* p = Find(name, false)) p->latched = false;
  if (eng::Animator* a = Forward(name)) a->ResetTrigger(name);
}

bool DiggerAnimation::IsTriggerSet(eng::NameId name) const {
  // The table's latch stays true after the animator consumes the trigger, so it is used only when
  // nothing is forwarded.
  if (eng::Animator* a = Forward(name)) return a->IsTriggerSet(name);
  const Param* p = Find(name);
  return p && p->latched;
}

int DiggerAnimation::TriggerCount(eng::NameId name) const {
  const Param* p = Find(name);
  return p ? p->count : 0;
}

void DiggerAnimation::SetBool(eng::NameId name, bool value) {
  if (Param* p = Find(name, true)) p->b = value;
  if (eng::Animator* a = Forward(name)) a->SetBool(name, value);
}

bool DiggerAnimation::GetBool(eng::NameId name) const {
  const Param* p = Find(name);
  return p && p->b;
}

void DiggerAnimation::SetFloat(eng::NameId name, float value) {
  if (Param* p = Find(name, true)) p->f = value;
  if (eng::Animator* a = Forward(name)) a->SetFloat(name, value);
}

float DiggerAnimation::GetFloat(eng::NameId name) const {
  const Param* p = Find(name);
  return p ? p->f : 0.0f;
}

void DiggerAnimation::Describe(eng::TypeBuilder<DiggerAnimation>& t) {
  t.Name("DiggerAnimation").Base<eng::Component>();
  t.Field("Controller", &DiggerAnimation::Controller);
}

}  // namespace quarn
