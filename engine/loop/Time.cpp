/*
 * Forwards to the current engine, with the phase at the moment of the call choosing between the
 * fixed and the scaled clock, so shared code reads the matching time from either kind of hook.
 */
#include "engine/loop/Time.hpp"

#include "engine/loop/Engine.hpp"

namespace eng {
namespace {
Engine& E() {
  return Engine::Current();
}
bool InFixed() {
  return E().CurrentPhase() == Phase::Fixed;
}
}  // namespace

// Float steps widen as time grows: past 16384 seconds neighbouring values are about 2 ms apart, so
// fine timing in long sessions needs NowD.
float Time::Now() {
  return static_cast<float>(NowD());
}
double Time::NowD() {
  return InFixed() ? E().FixedTime() : E().ScaledTime();
}
float Time::Delta() {
  return static_cast<float>(InFixed() ? E().FixedDelta() : E().ScaledDelta());
}
float Time::RealNow() {
  return static_cast<float>(E().RealTime());
}
double Time::RealNowD() {
  return E().RealTime();
}
float Time::RealDelta() {
  return static_cast<float>(E().RealDelta());
}
float Time::FixedNow() {
  return static_cast<float>(E().FixedTime());
}
float Time::FixedDelta() {
  return static_cast<float>(E().FixedDelta());
}
void Time::SetFixedDelta(double seconds) {
  E().SetFixedDelta(seconds);
}
float Time::Scale() {
  return static_cast<float>(E().TimeScale());
}
void Time::SetScale(double scale) {
  E().SetTimeScale(scale);
}
uint64_t Time::FrameCount() {
  return E().FrameCount();
}
int Time::TargetFrameRate() {
  return E().TargetFrameRate();
}
void Time::SetTargetFrameRate(int fps) {
  E().SetTargetFrameRate(fps);
}

}  // namespace eng
