#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Curve.hpp"
#include "engine/object/TypeInfo.hpp"

namespace eng {

// Which transform value a clip curve drives (local space; rotation as Euler angles in degrees).
enum class ClipProperty {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ
};

struct ClipCurve {
  std::string Path;  // object below the player ("" = the player's own object), as SceneObject::Child
  ClipProperty Property = ClipProperty::PositionX;
  Curve Values;
};

// A legacy clip: transform property curves over a length. JSON:
//   { "length": 0.5, "loop": false,
//     "curves": [ {"path": "", "prop": "position.x", "keys": [[0, 0], [0.1, 0.2, inTangent, outTangent]]} ] }
// `prop` is position, rotation or scale with .x, .y or .z. Without "length" the clip ends at its last key.
class AnimClip {
 public:
  float Length = 0;
  bool Loop = false;
  std::vector<ClipCurve> Curves;

  static std::shared_ptr<const AnimClip> FromJson(const Json& json, const std::string& file);
  // The clip of a content file, parsed once per engine; null (logged) when it cannot be read.
  static std::shared_ptr<const AnimClip> Load(Engine& engine, const std::string& path);
  // Length from the curves: the latest last key.
  float CurvesLength() const;
};

// A clip made in code travels with Instantiate (copies share it); content cannot name one.
template <>
struct FieldTraits<std::shared_ptr<const AnimClip>> {
  static void Copy(std::shared_ptr<const AnimClip>& d, const std::shared_ptr<const AnimClip>& s,
                   const CloneMap&) {
    d = s;
  }
  static void Load(std::shared_ptr<const AnimClip>&, FieldValue, LoadContext& ctx) {
    ctx.Problem("a clip made in code cannot be loaded");
  }
  static void Save(const std::shared_ptr<const AnimClip>& c, FieldOut out) {
    if (c)
      out.Set("(code)");
    else
      out.SetNull();
  }
};

}  // namespace eng
