/*
 * Builds the JSON report of a run from the fields of RunReport and writes it to a file. ToJson()
 * uses an ordered JSON type, so keys appear in the order they are assigned. Timings, invariant
 * results and autoplay runs are added only when the run has them, while the peak memory is read
 * from the system at the moment the report is built.
 */
#include "app/RunReport.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/Input.hpp"

namespace quarn {

// Finds the VmHWM line, skips its six-character label and converts from kB: 204800 gives 200.
// Without that line, or without /proc, the result is 0.
double RunReport::PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream in(line.substr(6));
    double kb = 0;
    in >> kb;
    return kb / 1024.0;
  }
  return 0;
}

// Sixteen digits and the terminating zero fill the buffer, so 255 gives 00000000000000ff. As text
// the value keeps all 64 bits in JSON readers that hold numbers as doubles.
std::string RunReport::Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

namespace {
// Rounds to the nearest multiple of `step`: 16.67 with 0.1 becomes 167 steps, or 16.7.
double Round(double v, double step) {
  return std::round(v / step) * step;
}

double Ms(double v) {
  return Round(v, 0.0001);
}

nlohmann::ordered_json StepJson(const TimeHistogram& h) {
  return {{"p50", Ms(h.Quantile(50))}, {"p99", Ms(h.Quantile(99))}, {"max", Ms(h.Max())}};
}

std::string PhaseKey(eng::Phase phase) {
  std::string key = eng::PhaseName(phase);
  // The cast is needed because tolower() is undefined for negative char values.
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  return key;
}
}  // namespace

std::string RunReport::ToJson() const {
  using Json = nlohmann::ordered_json;
  auto ms = Ms;
  Json j;
  j["version"] = 1;
  j["seed"] = seed;
  j["frames"] = frames;
  j["wall_seconds"] = Round(wallSeconds, 0.0001);
  // A run with no measured time reports 0 rather than dividing by zero.
  j["frames_per_second"] = wallSeconds > 0 ? Round(double(frames) / wallSeconds, 0.1) : 0.0;
  if (timings) {
    const RunTimings& t = *timings;
    j["frame_ms"] = {{"p50", ms(t.frameMs.Quantile(50))},
                     {"p90", ms(t.frameMs.Quantile(90))},
                     {"p99", ms(t.frameMs.Quantile(99))},
                     {"max", ms(t.frameMs.Max())}};
    j["fixed_step_ms"] = StepJson(t.fixedStepMs);
    Json phases = Json::object();
    for (int p = int(eng::Phase::Input); p < RunTimings::PhaseCount; ++p) {
      const TimeHistogram& h = t.phaseMs[size_t(p)];
      phases[PhaseKey(eng::Phase(p))] = {{"p50", ms(h.Quantile(50))}, {"p99", ms(h.Quantile(99))}};
    }
    j["frame_phases_ms"] = std::move(phases);
    Json levels = Json::array();
    for (size_t i = 0; i < t.levels.size(); ++i) {
      const LevelTimings& l = t.levels[i];
      // Levels without a timed step are left out, but the others keep their number: if only the
      // third has steps, the list holds one entry with level 3.
      if (l.fixedStepMs.Count() == 0) continue;
      levels.push_back({{"level", i + 1},
                        {"fixed_step_ms", StepJson(l.fixedStepMs)},
                        {"peak_active_sections", l.peakActiveSections}});
    }
    j["levels"] = std::move(levels);
  }
  j["startup_ms"] = Round(startupMs, 0.01);
  j["peak_rss_mb"] = Round(PeakRssMb(), 0.1);
  // The key is present even without an error, as null, so readers need not test for it.
  j["log"] = {{"errors", logErrors}, {"warnings", logWarnings}, {"first_error", nullptr}};
  if (firstError) j["log"]["first_error"] = *firstError;
  if (invariantViolations) {
    j["invariant_violations"] = *invariantViolations;
    j["first_violation"] = nullptr;
    if (firstViolation) j["first_violation"] = *firstViolation;
  }
  if (autoplay) {
    Json list = Json::array();
    for (const AutoplayRun& r : runs) {
      Json run = Json::object();
      // Set before update() adds the rest, which keeps the seed first in the run's object.
      if (r.seed) run["seed"] = *r.seed;
      run.update({{"start_level", r.startLevel},
                  {"levels_reached", r.levelsReached},
                  {"coins", r.coins},
                  {"kills", r.kills},
                  {"continues", r.continues},
                  {"end", r.end}});
      if (r.end == "death") run["cause"] = r.cause;
      run["frames"] = r.frames;
      run["live_routines"] = r.liveRoutines;
      list.push_back(std::move(run));
    }
    j["runs"] = std::move(list);
    Json deaths = Json::object();
    for (const auto& [cause, count] : deathsByCause) deaths[cause] = count;
    j["deaths"] = std::move(deaths);
  }
  j["input_digest"] = Hex(inputDigest);
  j["state_hash"] = Hex(stateHash);
  return j.dump(2) + "\n";
}

bool RunReport::Write(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ToJson();
  // Closed before the test so that a failed flush also returns false.
  out.close();
  return bool(out);
}

}  // namespace quarn
