#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace quarn::test {

// A real child process started with posix_spawn; killed (SIGKILL) and reaped at the latest on destruction.
class ChildProcess {
 public:
  // Runs `program` with `args` (without argv[0]) and the current environment plus `extraEnv` ("NAME=value").
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& extraEnv = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Sends SIGKILL and waits for the process to end.
  void Kill();
  // Waits for the process to end; its exit status as waitpid reports it, or -1.
  int Wait();

  // The running test binary, for re-running it in a special mode.
  static std::string SelfPath();

 private:
  pid_t pid_ = -1;
};

}  // namespace quarn::test
