#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplaySession.hpp"
#include "app/RunTimings.hpp"

namespace quarn {

// What a run measured, written as the `--report` JSON. Fields that do not apply yet are left out.
struct RunReport {
  int32_t seed = 0;
  uint64_t frames = 0;
  double wallSeconds = 0;
  double startupMs = 0;
  const RunTimings* timings = nullptr;  // absent: no timings are reported
  int logErrors = 0;
  int logWarnings = 0;
  std::optional<std::string> firstError;
  // Left out of the report when the run had no tower to check.
  std::optional<int> invariantViolations;
  std::optional<std::string> firstViolation;
  // Autoplay only.
  bool autoplay = false;
  std::vector<AutoplayRun> runs;
  std::map<std::string, int> deathsByCause;
  uint64_t inputDigest = 0;
  uint64_t stateHash = 0;

  // The peak resident set of this process in MB (VmHWM), 0 when unknown.
  static double PeakRssMb();
  static std::string Hex(uint64_t value);

  std::string ToJson() const;
  bool Write(const std::string& path) const;
};

}  // namespace quarn
