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
  static void Load(quarn::BackgroundFeature& d, FieldValue j, LoadContext& ctx) {
    if (j.Contains("Object")) FieldTraits<Ref<SceneObject>>::Load(d.Object, j.At("Object"), ctx);
    d.Columns = std::max(1, j.Value("Columns", 1));
    d.Rows = std::max(1, j.Value("Rows", 1));
    d.PoolSize = std::max(0, j.Value("PoolSize", 1));
    d.UseWhenLoading = j.Value("UseWhenLoading", true);
    d.AlignmentType = quarn::AlignmentType::None;
    if (j.Contains("AlignmentType"))
      FieldTraits<quarn::AlignmentType>::Load(d.AlignmentType, j.At("AlignmentType"), ctx);
    d.AlignmentType = quarn::AlignmentType(int32_t(d.AlignmentType) & 15);
    d.Weight = std::max(0.0f, j.Value("Weight", 1.0f));
  }
  static void Save(const quarn::BackgroundFeature& f, FieldOut out) {
    FieldTraits<Ref<SceneObject>>::Save(f.Object, out.Member("Object"));
    out.Member("Columns").Set(f.Columns);
    out.Member("Rows").Set(f.Rows);
    out.Member("PoolSize").Set(f.PoolSize);
    out.Member("UseWhenLoading").Set(f.UseWhenLoading);
    FieldTraits<quarn::AlignmentType>::Save(f.AlignmentType, out.Member("AlignmentType"));
    out.Member("Weight").Set(f.Weight);
  }
};
