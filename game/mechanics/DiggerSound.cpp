#include "game/mechanics/DiggerSound.hpp"

#include <cmath>

#include "engine/loop/Time.hpp"

namespace quarn {

void DiggerSound::Play() {
  started_ = true;
  startTime_ = eng::Time::RealNow();
  ++playCount_;
}

void DiggerSound::Stop() {
  started_ = false;
}

bool DiggerSound::IsPlaying() const {
  if (!started_) return false;
  return Loop || eng::Time::RealNow() - startTime_ < Length;
}

float DiggerSound::Time() const {
  if (!started_) return 0;
  float t = eng::Time::RealNow() - startTime_;
  return Loop && Length > 0 ? std::fmod(t, Length) : t;
}

void DiggerSound::Describe(eng::TypeBuilder<DiggerSound>& t) {
  t.Name("DiggerSound").Base<eng::Component>();
  t.Field("Length", &DiggerSound::Length);
  t.Field("Loop", &DiggerSound::Loop);
  t.Field("Volume", &DiggerSound::Volume);
  t.Field("TargetVolume", &DiggerSound::TargetVolume);
}

}  // namespace quarn
