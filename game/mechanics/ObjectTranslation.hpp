#pragma once
#include "engine/base/Vec.hpp"
#include "engine/object/TypeInfo.hpp"

namespace quarn {

// A periodic up-and-down displacement: a triangle wave of amplitude (Forward + Backward) / 2 whose
// corners are rounded into parabolic arcs, so position and speed stay continuous. Stopping lets the
// motion finish its swing and come to rest at the start position.
struct ObjectTranslation {
  float Forward = 0;
  float Backward = 0;
  float Period = 1;
  float StartTime = 0;
  float StopTime = 0;
  float Attenuation = 0;
  float PeriodTimePerDirection = 0;
  float StartTimePerDirection = 0;

  // The displacement at the given physics-clock time.
  eng::Vec3 AtTime(float time) const;
  bool Move() const { return move_; }
  // Stopping notes the stop time; moving again (once the last swing has ended) restarts the wave.
  void SetMove(bool move, float physicsTime);
  // The swing started before StopTime has ended (only meaningful while stopped).
  bool Finished(float time) const;

 private:
  float Offset(float alpha) const;
  bool move_ = true;
};

}  // namespace quarn

// Content writes {"Forward": 1, "Backward": 1, "Period": 2, ...}.
template <>
struct eng::FieldTraits<quarn::ObjectTranslation> {
  static void Copy(quarn::ObjectTranslation& d, const quarn::ObjectTranslation& s, const CloneMap&) { d = s; }
  static void Load(quarn::ObjectTranslation& d, FieldValue j, LoadContext& ctx);
  static void Save(const quarn::ObjectTranslation& v, FieldOut out);
};
