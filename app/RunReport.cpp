/*
 * Turns a run's measurements into indented JSON and writes it to a file. The fields are filled in
 * beforehand; ToJson() derives rates and percentiles from them, rounds them and reads the
 * process's peak memory at that moment. Write() calls it and reports whether the text reached the
 * file.
 */
#include "app/RunReport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace quarn {

// Works on a sorted copy. With four values, 50 percent gives rank 2 and so index 1; 0 percent
// gives rank 0, which the clamp lifts to 1 so the index cannot wrap below zero.
double RunReport::Percentile(std::vector<float> values, double percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(percent / 100.0 * double(values.size()));
  const size_t index = size_t(std::clamp(rank, 1.0, double(values.size()))) - 1;
  return values[index];
}

double RunReport::PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The kernel states this figure in kB, so 2048 comes back as 2.
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream in(line.substr(6));
    double kb = 0;
    in >> kb;
    return kb / 1024.0;
  }
  return 0;
}

std::string RunReport::Hex(uint64_t value) {
  // Sixteen digits and the terminator; zero padding keeps the width fixed, so 255 ends in ff after
  // fourteen zeros.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

namespace {
double Round(double v, double step) {
  return std::round(v / step) * step;
}
}  // namespace

std::string RunReport::ToJson() const {
  using Json = nlohmann::ordered_json;
  auto ms = [](double v) { return Round(v, 0.0001); };
  Json j;
  j["version"] = 1;
  j["seed"] = seed;
  j["frames"] = frames;
  j["wall_seconds"] = Round(wallSeconds, 0.0001);
  j["frames_per_second"] = wallSeconds > 0 ? Round(double(frames) / wallSeconds, 0.1) : 0.0;
  j["frame_ms"] = {{"p50", ms(Percentile(frameMs, 50))},
                   {"p90", ms(Percentile(frameMs, 90))},
                   {"p99", ms(Percentile(frameMs, 99))},
                   {"max", ms(Percentile(frameMs, 100))}};
  j["fixed_step_ms"] = {{"p50", ms(Percentile(fixedStepMs, 50))},
                        {"p99", ms(Percentile(fixedStepMs, 99))},
                        {"max", ms(Percentile(fixedStepMs, 100))}};
  j["startup_ms"] = Round(startupMs, 0.01);
  j["peak_rss_mb"] = Round(PeakRssMb(), 0.1);
  j["log"] = {{"errors", logErrors}, {"warnings", logWarnings}, {"first_error", nullptr}};
  // The key stays in the report as null when there is no first error.
  if (firstError) j["log"]["first_error"] = *firstError;
  if (invariantViolations) {
    j["invariant_violations"] = *invariantViolations;
    j["first_violation"] = nullptr;
    if (firstViolation) j["first_violation"] = *firstViolation;
  }
  if (autoplay) {
    Json list = Json::array();
    for (const AutoplayRun& r : runs) {
      Json run = {{"seed", r.seed},   {"levels_reached", r.levelsReached}, {"coins", r.coins},
                  {"kills", r.kills}, {"continues", r.continues},          {"end", r.end}};
      if (r.end == "death") run["cause"] = r.cause;
      run["frames"] = r.frames;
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
  // Closing flushes first, so a failed open, write or flush makes the result false.
  out.close();
  return bool(out);
}

}  // namespace quarn
