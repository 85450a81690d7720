#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"

namespace quarn {

// Which side walls, floor or ceiling a background feature must lean against (a bit set).
enum class AlignmentType : int32_t {
  None = 0,
  Left = 1,
  Right = 2,
  Top = 4,
  Bottom = 8,
  LeftTop = 5,
  RightTop = 6,
  LeftBottom = 9,
  RightBottom = 10,
};

inline bool Has(AlignmentType set, AlignmentType bit) {
  return (int32_t(set) & int32_t(bit)) != 0;
}

// A decoration behind the tiles that spans several cells (a window, a banner, a torch...).
struct BackgroundFeature {
  eng::Ref<eng::SceneObject> Object;
  int Columns = 1;
  int Rows = 1;
  int PoolSize = 1;
  bool UseWhenLoading = true;
  quarn::AlignmentType AlignmentType = quarn::AlignmentType::None;
  float Weight = 1;

  // The template's name: its pool key.
  const std::string& Name() const;
};

}  // namespace quarn

// Written as the list of its bits: ["Left"], ["Right", "Top"], [] for none.
template <>
struct eng::EnumNames<quarn::AlignmentType> {
  static constexpr bool Flags = true;
  static const std::vector<std::pair<std::string, quarn::AlignmentType>>* Get();
};

// Content writes {"Object": "templates/...", "Columns", "Rows", "PoolSize", "UseWhenLoading",
// "AlignmentType" (the list of its bits), "Weight"}.
template <>
struct eng::FieldTraits<quarn::BackgroundFeature> {
  static void Copy(quarn::BackgroundFeature& d, const quarn::BackgroundFeature& s, const CloneMap& map) {
    const eng::Ref<eng::SceneObject> keep = d.Object;
    d = s;
    d.Object = keep;
    FieldTraits<Ref<SceneObject>>::Copy(d.Object, s.Object, map);
  }
  static void Load(quarn::BackgroundFeature& d, const Json& j, LoadContext& ctx) {
    if (j.contains("Object")) FieldTraits<Ref<SceneObject>>::Load(d.Object, j.at("Object"), ctx);
    d.Columns = std::max(1, j.value("Columns", 1));
    d.Rows = std::max(1, j.value("Rows", 1));
    d.PoolSize = std::max(0, j.value("PoolSize", 1));
    d.UseWhenLoading = j.value("UseWhenLoading", true);
    d.AlignmentType = quarn::AlignmentType::None;
    if (j.contains("AlignmentType"))
      FieldTraits<quarn::AlignmentType>::Load(d.AlignmentType, j.at("AlignmentType"), ctx);
    d.AlignmentType = quarn::AlignmentType(int32_t(d.AlignmentType) & 15);
    d.Weight = std::max(0.0f, j.value("Weight", 1.0f));
  }
  static Json Save(const quarn::BackgroundFeature& f) {
    return Json{{"Object", FieldTraits<Ref<SceneObject>>::Save(f.Object)},
                {"Columns", f.Columns},
                {"Rows", f.Rows},
                {"PoolSize", f.PoolSize},
                {"UseWhenLoading", f.UseWhenLoading},
                {"AlignmentType", FieldTraits<quarn::AlignmentType>::Save(f.AlignmentType)},
                {"Weight", f.Weight}};
  }
};
