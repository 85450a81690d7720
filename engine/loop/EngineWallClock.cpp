/*
 * Derives the date afresh on every call, so a jump shifts both clock modes alike.
 */
#include "engine/loop/EngineWallClock.hpp"

#include "engine/loop/Engine.hpp"

namespace eng {

DateTime EngineWallClock::Now() const {
  if (!manual_) return system_.Now() + offset_;
  return start_ + TimeSpan::FromSeconds(engine_.RealTime()) + offset_;
}

}  // namespace eng
