/*
 * Reads a Ref field in two steps: null and non-text values are settled at once, while a text is
 * looked up in a deferred fixup that accepts either the target itself or a T component on it.
 */
#pragma once
// Loading of Ref fields from content text; needs the complete object and component types.
#include "engine/object/SceneObject.hpp"

namespace eng {

template <class T>
void FieldTraits<Ref<T>>::Load(Ref<T>& dst, FieldValue j, LoadContext& ctx) {
  if (j.IsNull()) {
    dst.Reset();
    return;
  }
  if (!j.IsString()) {
    ctx.Problem("a reference must be a text, got " + j.Dump());
    return;
  }
  std::string text = j.Get<std::string>();
  SceneObject* from = &ctx.Current();
  // The fixup keeps dst by address, so the field must stay where it is until the fixup has run.
  ctx.Defer([&dst, text, from, &ctx] {
    Object* target = ctx.ResolveObject(text, *from);
    if (!target) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
      if (auto* o = dynamic_cast<SceneObject*>(target)) dst = Ref<T>(o);
    } else {
      if (auto* t = dynamic_cast<T*>(target)) {
        dst = Ref<T>(t);
      } else if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (T* c = o->Get<T>()) {
          dst = Ref<T>(c);
        } else {
          ctx.Problem("'" + text + "' has no component of the referenced type");
        }
      }
    }
  });
}

}  // namespace eng
