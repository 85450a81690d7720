#pragma once
#include "engine/platform/DateTime.hpp"

namespace eng {

// The local wall-clock time. Injected everywhere the game asks for "now", so runs and tests can fix it.
class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual DateTime Now() const = 0;
};

// The operating system's local time.
class SystemWallClock : public IWallClock {
 public:
  DateTime Now() const override;
};

}  // namespace eng
