#pragma once
#include "engine/platform/WallClock.hpp"

namespace eng {

class Engine;

// The engine's wall clock. With the manual clock it starts at the configured date and moves with the
// engine's real time (plus any jumps a test makes), so headless runs reproduce; otherwise it is the
// operating system's local time plus the jumps.
class EngineWallClock final : public IWallClock {
 public:
  EngineWallClock(const Engine& engine, DateTime start, bool manual)
      : engine_(engine), start_(start), manual_(manual) {}
  DateTime Now() const override;
  void Advance(TimeSpan span) { offset_ = offset_ + span; }

 private:
  const Engine& engine_;
  DateTime start_;
  bool manual_;
  TimeSpan offset_{};
  SystemWallClock system_;
};

}  // namespace eng
