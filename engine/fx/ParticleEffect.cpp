/*
 * Turns an effect's JSON description into a ParticleEffect and works out a particle's colour over
 * its life. Parse goes through the document field by field, mostly with the helpers of Reader,
 * which write to the output only when a value passes its checks. A bad field is logged and
 * counted, and reading goes on with the next. The colour keys are stored in rising time, which
 * ColorAt relies on.
 */
#include "engine/fx/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {

struct Reader {
  const Json& doc;
  const std::string& file;
  int problems = 0;

  // The helpers return through this call, so a problem is counted and the field left untouched in
  // one step.
  void Problem(const std::string& field, const std::string& what) {
    Log::Warning("Effect " + file + ": \"" + field + "\" " + what);
    ++problems;
  }
  void Number(const char* key, float& out, float lo, float hi) {
    if (!doc.contains(key)) return;
    const Json& v = doc[key];
    if (!v.is_number()) return Problem(key, "is not a number");
    const float f = v.get<float>();
    // The test is negated so that a NaN, which fails both comparisons, is refused too.
    if (!(f >= lo && f <= hi)) return Problem(key, "is out of range");
    out = f;
  }
  void Range(const char* key, float& lo, float& hi, float min, float max) {
    if (!doc.contains(key)) return;
    const Json& v = doc[key];
    // A single number sets both ends, so 2 means the same as [2, 2].
    if (v.is_number()) {
      float f = v.get<float>();
      if (!(f >= min && f <= max)) return Problem(key, "is out of range");
      lo = hi = f;
      return;
    }
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return Problem(key, "is not a number or a [low, high] pair");
    const float a = v[0].get<float>(), b = v[1].get<float>();
    if (!(a >= min && b <= max && a <= b)) return Problem(key, "is out of range");
    lo = a, hi = b;
  }
  bool Color(const Json& v, Rgba& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Checked first because std::stoi accepts signs and leading blanks, and throws when it finds
    // no digits.
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    // Two digits make one channel: "#FF8000" gives 255, 128 and 0, and alpha 255 because there is
    // no fourth pair.
    const auto byte = [&](size_t at) { return uint8_t(std::stoi(s.substr(at, 2), nullptr, 16)); };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : uint8_t(255)};
    return true;
  }
};

}  // namespace

// Before the first key and past the last one the nearest colour holds. Between two keys each
// channel mixes linearly: with red 0 at t 0 and red 200 at t 0.5, a t of 0.25 gives f 0.5 and red
// 100.
Rgba ParticleEffect::ColorAt(float t) const {
  if (colorCount <= 1 || t <= colors[0].t) return colors[0].color;
  for (int i = 1; i < colorCount; ++i) {
    const ParticleColorKey& b = colors[size_t(i)];
    if (t > b.t) continue;
    const ParticleColorKey& a = colors[size_t(i - 1)];
    const float f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f;
    auto mix = [f](uint8_t x, uint8_t y) {
      return uint8_t(std::lround(float(x) + (float(y) - float(x)) * f));
    };
    return {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
            mix(a.color.a, b.color.a)};
  }
  return colors[size_t(colorCount - 1)].color;
}

int ParticleEffect::Parse(const Json& doc, const std::string& file, ParticleEffect& out) {
  Reader r{doc, file};
  if (!doc.is_object()) {
    r.Problem("", "is not an object");
    return r.problems;
  }
  // The lower limit matters: ParticleEmitter::Step takes the time modulo duration in a looping
  // effect, and a duration of zero would make that NaN.
  r.Number("duration", out.duration, 0.01f, 600);
  if (doc.contains("loop")) {
    if (doc["loop"].is_boolean())
      out.loop = doc["loop"].get<bool>();
    else
      r.Problem("loop", "is not true or false");
  }
  r.Number("rate", out.rate, 0, 2000);
  if (doc.contains("bursts")) {
    const Json& b = doc["bursts"];
    // Cleared before the check, so a malformed list leaves the effect with no bursts rather than
    // with earlier ones.
    out.burstCount = 0;
    if (!b.is_array() || b.size() > size_t(MaxBursts)) {
      r.Problem("bursts", "is not a list of at most four bursts");
    } else {
      for (const Json& e : b) {
        ParticleBurst burst;
        const bool ok = e.is_object() && e.value("time", 0.0) >= 0 && e.contains("count") &&
                        e["count"].is_array() && e["count"].size() == 2 &&
                        e["count"][0].is_number_integer() && e["count"][1].is_number_integer();
        if (!ok) {
          r.Problem("bursts", "holds a burst without a time and a [min, max] count");
          continue;
        }
        burst.time = e.value("time", 0.0f);
        // The maximum is clamped from the minimum upwards, so it cannot end up below it: [5, 3]
        // becomes 5 and 5, and [-2, 600] becomes 0 and 512.
        burst.minCount = std::clamp(e["count"][0].get<int>(), 0, MaxCapacity);
        burst.maxCount = std::clamp(e["count"][1].get<int>(), burst.minCount, MaxCapacity);
        out.bursts[size_t(out.burstCount++)] = burst;
      }
    }
  }
  r.Range("life", out.lifeMin, out.lifeMax, 0.01f, 60);
  r.Range("speed", out.speedMin, out.speedMax, 0, 100);
  r.Number("angle", out.angle, -360, 360);
  r.Number("spread", out.spread, 0, 360);
  r.Number("gravity", out.gravity, -100, 100);
  r.Number("drag", out.drag, 0, 50);
  r.Range("spin", out.spinMin, out.spinMax, -5000, 5000);
  if (doc.contains("size")) {  // a size, or [start, end] over life
    const Json& v = doc["size"];
    const bool pair = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
    // A wrong type becomes -1, which fails the range check below and so shares its message. Unlike
    // in Range, the second number may be the smaller, as in [0.2, 0] for a particle that shrinks
    // away.
    const float a = pair ? v[0].get<float>() : v.is_number() ? v.get<float>() : -1;
    const float b = pair ? v[1].get<float>() : a;
    if (a >= 0 && a <= 20 && b >= 0 && b <= 20)
      out.sizeStart = a, out.sizeEnd = b;
    else
      r.Problem("size", "is not a size or a [start, end] pair from 0 to 20");
  }
  r.Number("sizeJitter", out.sizeJitter, 0, 1);
  if (doc.contains("colors")) {
    const Json& c = doc["colors"];
    if (!c.is_array() || c.empty() || c.size() > size_t(MaxColorKeys)) {
      r.Problem("colors", "is not a list of one to four colours");
    } else {
      int n = 0;
      for (size_t i = 0; i < c.size(); ++i) {
        Rgba col;
        if (!r.Color(c[i], col)) {
          r.Problem("colors", "holds something that is not \"#RRGGBB\" or \"#RRGGBBAA\"");
          continue;
        }
        // The place in the list sets t, so three colours sit at 0, 0.5 and 1, and a bad middle one
        // leaves the others at 0 and 1 instead of shifting them.
        const float t = c.size() == 1 ? 0.0f : float(i) / float(c.size() - 1);
        out.colors[size_t(n++)] = {t, col};
      }
      if (n > 0) out.colorCount = n;
    }
  }
  if (doc.contains("shape")) {
    const std::string s = doc["shape"].is_string() ? doc["shape"].get<std::string>() : "";
    if (s == "point")
      out.shape = ParticleShape::Point;
    else if (s == "box")
      out.shape = ParticleShape::Box;
    else if (s == "circle")
      out.shape = ParticleShape::Circle;
    else if (s == "outline")
      out.shape = ParticleShape::Outline;
    else
      r.Problem("shape", "is not point, box, circle or outline");
  }
  if (doc.contains("shapeSize")) {
    const Json& v = doc["shapeSize"];
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
      out.shapeSize = {v[0].get<float>(), v[1].get<float>()};
    else
      r.Problem("shapeSize", "is not a [width, height] pair");
  }
  if (doc.contains("look")) {
    const std::string s = doc["look"].is_string() ? doc["look"].get<std::string>() : "";
    if (s == "square")
      out.look = ParticleLook::Square;
    else if (s == "dot")
      out.look = ParticleLook::Dot;
    else if (s == "soft")
      out.look = ParticleLook::Soft;
    else
      r.Problem("look", "is not square, dot or soft");
  }
  if (doc.contains("blend")) {
    const std::string s = doc["blend"].is_string() ? doc["blend"].get<std::string>() : "";
    if (s == "normal")
      out.blend = BlendMode::Normal;
    else if (s == "additive")
      out.blend = BlendMode::Additive;
    else
      r.Problem("blend", "is not normal or additive");
  }
  if (doc.contains("capacity")) {
    const Json& v = doc["capacity"];
    // An emitter borrows this many particles from the pool in one piece, however few are alive, so
    // the number is bounded here.
    if (v.is_number_integer() && v.get<int>() >= 1 && v.get<int>() <= MaxCapacity)
      out.capacity = v.get<int>();
    else
      r.Problem("capacity", "is not a whole number from 1 to 512");
  }
  return r.problems;
}

}  // namespace eng
