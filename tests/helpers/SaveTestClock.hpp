#pragma once
#include "engine/platform/WallClock.hpp"

namespace quarn::test {

// A wall clock the test sets by hand.
class SaveTestClock : public eng::IWallClock {
 public:
  explicit SaveTestClock(eng::DateTime now = *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0)) : now_(now) {}
  eng::DateTime Now() const override { return now_; }
  void Set(eng::DateTime now) { now_ = now; }
  void Advance(eng::TimeSpan span) { now_ = now_ + span; }

 private:
  eng::DateTime now_;
};

}  // namespace quarn::test
