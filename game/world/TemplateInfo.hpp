/*
 * Pairs a template's name with a reference to its scene object and tells the field system how to
 * copy, load and save the pair as one value, leaving the reference to its own traits.
 */
#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"

namespace quarn {

// A named object template (the world's "CoinCube", "Cube" and friends).
struct TemplateInfo {
  std::string Name;
  eng::Ref<eng::SceneObject> Template;
};

}  // namespace quarn

// Content writes {"Name": "...", "Template": "templates/....json"}.
template <>
struct eng::FieldTraits<quarn::TemplateInfo> {
  static void Copy(quarn::TemplateInfo& d, const quarn::TemplateInfo& s, const CloneMap& map) {
    d.Name = s.Name;
    FieldTraits<Ref<SceneObject>>::Copy(d.Template, s.Template, map);
  }
  static void Load(quarn::TemplateInfo& d, FieldValue j, LoadContext& ctx) {
    d.Name = j.Value("Name", std::string());
    // Without this key the reference keeps its present value, whereas a missing name becomes
    // empty.
    if (j.Contains("Template")) FieldTraits<Ref<SceneObject>>::Load(d.Template, j.At("Template"), ctx);
  }
  static void Save(const quarn::TemplateInfo& t, FieldOut out) {
    out.Member("Name").Set(t.Name);
    FieldTraits<Ref<SceneObject>>::Save(t.Template, out.Member("Template"));
  }
};
