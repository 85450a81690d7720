#pragma once
#include <chrono>

namespace eng {

// Monotonic real time in seconds. The engine measures each frame's real delta from it.
class IRealClock {
 public:
  virtual ~IRealClock() = default;
  virtual double Now() const = 0;
};

// Advances only when told: headless runs and tests get exact, reproducible time.
class ManualClock final : public IRealClock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

class SystemClock final : public IRealClock {
 public:
  SystemClock() : start_(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace eng
