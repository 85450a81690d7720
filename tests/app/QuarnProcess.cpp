/*
 * Runs child processes for the tests and collects their exit code and output. The child writes
 * stdout and stderr to files in a TempDir, which are read once it has ended, so long output cannot
 * fill a pipe and stall it. RunQuarn puts the binary's path before the arguments and goes through
 * the same route.
 */
#include "tests/app/QuarnProcess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace quarn::test {

namespace {
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& env, double terminateAfter) {
  TempDir io;
  const std::string outPath = io.File("out"), errPath = io.File("err");
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    bool replaced = false;
    // Matching with the "=" keeps longer names apart: overriding DISPLAY drops "DISPLAY=:0" but
    // keeps "DISPLAY_X=1".
    for (auto& [name, value] : env) replaced |= entry.rfind(name + "=", 0) == 0;
    if (!replaced) envText.push_back(entry);
  }
  for (auto& [name, value] : env) envText.push_back(name + "=" + value);
  // These pointers borrow from `argv` and `envText`, so neither may change before the exec.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    execvpe(args[0], args.data(), envp.data());
    // Reached only if the exec failed. _exit skips the exit handlers and stream buffers copied
    // from the parent.
    _exit(127);
  }
  ProcessResult r;
  int status = 0;
  if (pid > 0 && terminateAfter > 0) {
    // Sleeps the full time even if the child ends sooner; not yet waited for, its pid cannot be
    // reused.
    usleep(useconds_t(terminateAfter * 1e6));
    kill(pid, SIGTERM);
  }
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(outPath);
  r.err = ReadAll(errPath);
  return r;
}

std::string QuarnExe() {
  const char* exe = std::getenv("QUARN_EXE");
  return exe ? exe : std::string(QUARN_BINARY_DIR) + "/app/quarn";
}

ProcessResult RunQuarn(const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env, double terminateAfter) {
  std::vector<std::string> argv{QuarnExe()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, env, terminateAfter);
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quarn-test-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace quarn::test
