/*
 * Turns a clock time into a vertical offset for something that swings up and down, and converts
 * the wave's settings from and to JSON. AtTime folds the time into one period and Offset gives the
 * curve its shape. SetMove records when motion stops or restarts; it and AtTime both ask Finished
 * whether the last swing has run out.
 */
#include "game/mechanics/ObjectTranslation.hpp"

#include <cmath>

#include "engine/base/Json.hpp"

namespace quarn {

namespace {
constexpr float kTurnSeconds = 0.4f;
}

// Rounds the stop up to a later half period, where the wave crosses zero. With Period 2, a stop
// 2.5 after the start rests at 3, and one at 3.5 rests at 4.
bool ObjectTranslation::Finished(float time) const {
  float t = time - StartTime;
  float s = StopTime - StartTime;
  float r = std::fmod(s, Period);
  if (r > Period / 2) return t >= s + Period - r;
  if (r > 0) return t >= s + Period / 2 - std::fmod(s, Period / 2);
  return t >= s;
}

eng::Vec3 ObjectTranslation::AtTime(float time) const {
  if ((Forward == 0 && Backward == 0) || Period <= 0) return {};
  if (!move_ && Finished(time)) return {};
  float t = time - StartTime;
  // fmod keeps the sign of its input, so a time before StartTime is lifted first: with Period 2,
  // -0.5 becomes 1.5.
  if (t < 0) t += Period * std::ceil(-t / Period);
  float alpha = std::fmod(t, Period) / Period;
  return eng::Vec3{0, 1, 0} * (Offset(alpha) * (1 - Attenuation));
}

// Straight runs of slope d meet in arcs of width b centred on 0.25 and 0.75. With amplitude 1 and
// Period 2, b is 0.2 and d is 5: the line reaches 0.75 at alpha 0.15, where the arc takes over and
// peaks at 1.
float ObjectTranslation::Offset(float alpha) const {
  float a = (Forward + Backward) / 2;
  float b = kTurnSeconds / Period;
  float c = b / 2;
  float d = -4 * a / (b - 1);
  float e = b * b - b;
  float k = a * (4 * b * b - 4 * b + 1) / 4 / e;
  float f = -2 * a / e;
  if (alpha < 0.25f - c) return d * alpha;
  if (alpha < 0.25f + c) return f * alpha + (4 * a / e) * alpha * alpha + k;
  if (alpha < 0.75f - c) return d * 0.5f - d * alpha;
  if (alpha < 0.75f + c) {
    float beta = alpha - 0.5f;
    return -(4 * a / e) * beta * beta - f * beta - k;
  }
  return d * alpha - d;
}

void ObjectTranslation::SetMove(bool move, float physicsTime) {
  if (!move && move_) StopTime = physicsTime;
  // Resuming in mid-swing keeps StartTime, so the wave carries on without a jump.
  if (move && !move_ && Finished(physicsTime)) StartTime = physicsTime;
  move_ = move;
}

}  // namespace quarn

void eng::FieldTraits<quarn::ObjectTranslation>::Load(quarn::ObjectTranslation& d, FieldValue value,
                                                      LoadContext& ctx) {
  const Json& j = value.Raw();
  if (!j.is_object()) {
    ctx.Problem("a translation is an object of numbers");
    return;
  }
  // A missing key or a value that is no number leaves the field as it was.
  auto read = [&](const char* key, float& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number())
      field = it->get<float>();
    else
      ctx.Problem(std::string("translation field ") + key + " is not a number");
  };
  read("Forward", d.Forward);
  read("Backward", d.Backward);
  read("Period", d.Period);
  read("StartTime", d.StartTime);
  read("StopTime", d.StopTime);
  read("Attenuation", d.Attenuation);
  read("PeriodTimePerDirection", d.PeriodTimePerDirection);
  read("StartTimePerDirection", d.StartTimePerDirection);
  if (d.Period <= 0) {
    ctx.Problem("translation Period must be positive");
    d.Period = 1;
  }
}

void eng::FieldTraits<quarn::ObjectTranslation>::Save(const quarn::ObjectTranslation& v, FieldOut out) {
  out.Raw() = Json{{"Forward", v.Forward},
                   {"Backward", v.Backward},
                   {"Period", v.Period},
                   {"StartTime", v.StartTime},
                   {"StopTime", v.StopTime},
                   {"Attenuation", v.Attenuation},
                   {"PeriodTimePerDirection", v.PeriodTimePerDirection},
                   {"StartTimePerDirection", v.StartTimePerDirection}};
}
