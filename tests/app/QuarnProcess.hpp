#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quarn::test {

struct ProcessResult {
  int exitCode = -1;  // -1: it did not exit normally
  std::string out;
  std::string err;
};

// Runs a program as a real child process with extra environment variables (name, value), waits for
// it and returns its exit code and output.
// With `terminateAfter` > 0 the child is sent SIGTERM that many seconds after it started.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& env = {},
                         double terminateAfter = 0);

// The `quarn` binary under test (QUARN_EXE, set by ctest).
std::string QuarnExe();
ProcessResult RunQuarn(const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env = {},
                       double terminateAfter = 0);

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace quarn::test
