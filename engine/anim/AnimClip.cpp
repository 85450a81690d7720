/*
 * Builds animation clips from parsed JSON: a list of curves, each for one component of position,
 * rotation or scale, plus a length and a loop flag. The small readers only return false on bad
 * input; FromJson logs the problem with the file's name, skips the bad part and keeps the rest, so
 * its callers get a clip and never null. Load parses nothing itself and asks the engine's
 * AnimationSystem for the clip.
 */
#include "engine/anim/AnimClip.hpp"

#include <algorithm>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {
// The match is exact and case-sensitive; out is left untouched when no name fits.
bool PropertyFromText(const std::string& text, ClipProperty& out) {
  static const std::pair<const char*, ClipProperty> names[] = {
      {"position.x", ClipProperty::PositionX}, {"position.y", ClipProperty::PositionY},
      {"position.z", ClipProperty::PositionZ}, {"rotation.x", ClipProperty::RotationX},
      {"rotation.y", ClipProperty::RotationY}, {"rotation.z", ClipProperty::RotationZ},
      {"scale.x", ClipProperty::ScaleX},       {"scale.y", ClipProperty::ScaleY},
      {"scale.z", ClipProperty::ScaleZ}};
  for (auto& [name, value] : names)
    if (text == name) {
      out = value;
      return true;
    }
  return false;
}

bool ReadKey(const Json& k, CurveKey& key) {
  // [0.5, 2] sets time and value and leaves the tangents at CurveKey's defaults; [0.5, 2, 0, 1]
  // also sets them to 0 and 1. Three numbers are refused, since one tangent alone would be
  // ambiguous.
  if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return false;
  for (const Json& v : k)
    if (!v.is_number()) return false;
  key.Time = k[0].get<float>();
  key.Value = k[1].get<float>();
  if (k.size() == 4) {
    key.InTangent = k[2].get<float>();
    key.OutTangent = k[3].get<float>();
  }
  return true;
}

// One bad key rejects the whole curve, and by then curve may be partly filled, so the caller must
// discard it on false. A missing path keeps the default, and an empty keys array is accepted.
bool ReadCurve(const Json& c, ClipCurve& curve) {
  if (!c.is_object() || !c.contains("prop") || !c.at("prop").is_string() ||
      !PropertyFromText(c.at("prop").get<std::string>(), curve.Property))
    return false;
  if (c.contains("path")) {
    if (!c.at("path").is_string()) return false;
    curve.Path = c.at("path").get<std::string>();
  }
  if (!c.contains("keys") || !c.at("keys").is_array()) return false;
  for (const Json& k : c.at("keys")) {
    CurveKey key;
    if (!ReadKey(k, key)) return false;
    curve.Values.AddKey(key);
  }
  return true;
}
}  // namespace

// The latest last key among the curves: ends at 0.5 and 1.2 give 1.2. Without curves the result is
// 0.
float AnimClip::CurvesLength() const {
  float length = 0;
  for (const ClipCurve& c : Curves) length = std::max(length, c.Values.LastKeyTime());
  return length;
}

std::shared_ptr<const AnimClip> AnimClip::FromJson(const Json& json, const std::string& file) {
  auto clip = std::make_shared<AnimClip>();
  auto problem = [&](const std::string& text) { Log::Error(file + ": " + text); };
  if (!json.is_object()) {
    problem("a clip must be a JSON object");
    return clip;
  }
  if (json.contains("curves") && json.at("curves").is_array()) {
    for (const Json& c : json.at("curves")) {
      ClipCurve curve;
      if (ReadCurve(c, curve))
        clip->Curves.push_back(std::move(curve));
      else
        problem(
            "a curve needs \"prop\" (position, rotation or scale .x/.y/.z) and \"keys\" of [t, v] or [t, v, "
            "in, out]");
    }
  } else if (json.contains("curves")) {
    problem("\"curves\" must be an array");
  }
  // Must follow the reading of the curves, as it measures them. It stands unless a valid "length"
  // replaces it: with curves ending at 1.2, a length of 2 or 0.5 is taken as given, while -1 is
  // logged and 1.2 stays.
  clip->Length = clip->CurvesLength();
  if (json.contains("length")) {
    if (json.at("length").is_number() && json.at("length").get<float>() >= 0)
      clip->Length = json.at("length").get<float>();
    else
      problem("\"length\" must be a number >= 0");
  }
  if (json.contains("loop")) {
    if (json.at("loop").is_boolean())
      clip->Loop = json.at("loop").get<bool>();
    else
      problem("\"loop\" must be true or false");
  }
  return clip;
}

std::shared_ptr<const AnimClip> AnimClip::Load(Engine& engine, const std::string& path) {
  return AnimationSystem::Of(engine).Clip(path);
}

}  // namespace eng
