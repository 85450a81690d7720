#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "app/CommandLine.hpp"

namespace eng {
struct EngineConfig;
}

namespace quarn {

// The `quarn` executable: reads the command line, picks the host (a window, or headless), builds
// the engine and the first scene, runs the frames and writes what was asked for (screenshot,
// recording, report). Main() returns the process exit code.
class App {
 public:
  static constexpr int ExitDone = 0;
  static constexpr int ExitError = 1;
  static constexpr int ExitUsage = 2;
  static constexpr int ExitInvariant = 3;

  static int Main(int argc, const char* const* argv);
  static int Run(const Options& options, std::chrono::steady_clock::time_point started);
  // Why a --content folder cannot be used ("does not exist", "is not a folder"), or empty.
  static std::string ContentFolderProblem(const std::string& dir);
  // Loads and checks all content; prints each problem with its file, row and column. 0 when sound.
  static int ValidateContentCommand(const Options& options);
  // The seed of a session's run `run` (0 first) when its runs are independent games.
  static int32_t RunSeed(int32_t sessionSeed, uint64_t run);

 private:
  struct Session;
  // Plays one game in an engine of its own, adding what it measured to the session's report.
  static int PlayGame(Session& session, const eng::EngineConfig& cfg, uint64_t runs, bool first);
  static int FinishSession(Session& session);
  static uint64_t MixHashes(uint64_t a, uint64_t b);
  static void ReleaseFreedMemory();
};

}  // namespace quarn
