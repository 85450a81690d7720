/*
 * Passes a component's enabled flag and routine calls to the engine reached through its owning
 * scene object, and answers lookups by name from type descriptions. Those lookups climb the base
 * links from the most derived type, so a derived entry hides a base entry of the same name.
 */
#include "engine/object/Component.hpp"

#include "engine/coro/Routine.hpp"
#include "engine/coro/RoutineScheduler.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

void Component::SetEnabled(bool enabled) {
  // Repeating the current state must not reach the engine.
  if (dead_ || enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the flag changes.
  if (owner_) owner_->GetEngine().UpdateComponentState(*this);
}

std::string Component::TypeName() const {
  return Type().name;
}

std::string Component::ToString() const {
  return (owner_ ? owner_->Name() : std::string("?")) + " (" + Type().name + ")";
}

// Needs an owner: unlike SetEnabled, the routine methods dereference it unchecked.
RoutineHandle Component::StartRoutine(Routine routine) {
  return owner_->GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  owner_->GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  owner_->GetEngine().Routines().StopAllOwnedBy(*this);
}

bool Component::Call(std::string_view method) {
  const MethodInfo* m = Type().FindMethod(method);
  if (!m) return false;
  m->call(*this);
  return true;
}

// Compares addresses, so a type must have one TypeInfo instance.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

// Base fields come first, the reverse of FindField's order.
void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base) base->ForEachField(fn);
  for (auto& f : fields) fn(f);
}

}  // namespace eng
