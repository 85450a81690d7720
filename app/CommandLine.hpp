#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quarn {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<int32_t> seed;
  std::optional<std::string> date;
  std::optional<uint64_t> frames;
  std::optional<std::string> saveDir;
  std::optional<std::string> contentDir;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  std::optional<std::string> screenshot;
  std::optional<uint64_t> atFrame;
  std::optional<std::string> report;
  bool validateContent = false;
  bool autoplay = false;
  std::optional<std::string> bot;  // "random" or "greedy"; greedy when not given
  std::optional<uint64_t> runs;
  bool debugPanel = false;  // open the developer panel (release builds have it only with this flag)
  std::optional<std::string> cloudDir;
  std::optional<std::string> signIn;     // "accept", "decline" or "fail"
  std::optional<std::string> launchUrl;  // a bare "quarngame://..." argument
  bool checkEveryStep = false;           // the tower's occupancy after every fixed step, not a sample
};

// The `quarn` command line. Parse() fails with a reason for an unknown flag, a missing or bad value,
// a flag given twice, or flags that do not go together.
class CommandLine {
 public:
  static constexpr uint64_t MaxFrames = 1'000'000'000;
  static constexpr const char* LinkScheme = "quarngame://";
  static constexpr size_t MaxLinkBytes = 2048;

  static bool Parse(int argc, const char* const* argv, Options& out, std::string& error);
  static const char* Usage();
};

}  // namespace quarn
