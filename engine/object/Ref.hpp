#pragma once
#include <cstdint>

#include "engine/base/Log.hpp"
#include "engine/object/Object.hpp"

namespace eng {

// Looks up a reference slot in the current engine; null once the object was destroyed.
Object* LookupRef(uint32_t slot, uint32_t generation);

// A weak handle to an object or component: slot index plus generation. It reads null from the moment
// the target is destroyed, and never keeps anything alive.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) {        // NOLINT: a pointer converts to a handle
    if (target) {
      const Object* o = target;
      slot_ = o->RefSlot();
      gen_ = o->RefGeneration();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT: up-casts

  T* Get() const {
    if (slot_ == 0) return nullptr;
    return static_cast<T*>(LookupRef(slot_, gen_));
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* t = Get();
    if (!t) RaiseError("Ref: the referenced object was destroyed or never set");
    return t;
  }
  T& operator*() const { return *operator->(); }
  void Reset() { slot_ = gen_ = 0; }
  // True when the handle was set to something, even if that is gone now.
  bool WasSet() const { return slot_ != 0; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return gen_; }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace eng
