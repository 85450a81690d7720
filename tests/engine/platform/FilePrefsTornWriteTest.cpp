#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/platform/FilePrefs.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace {

// A child process whose write is cut off by the file-size limit dies of SIGXFSZ in the middle of
// writing the new version, before any rename: the store must still hold the old value.
TEST(FilePrefs, ChildKilledMidWriteLeavesTheOldValueIntact) {
  quarn::test::SaveTempDir dir;
  {
    eng::FilePrefs prefs(dir.Path());
    prefs.SetString("savegame", "old");
  }
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    eng::FilePrefs prefs(dir.Path());
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    prefs.SetString("savegame", std::string(64 * 1024, 'n'));
    _exit(0);  // only reached if the write was not cut off
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child was expected to die mid-write";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  eng::FilePrefs after(dir.Path());
  EXPECT_EQ(after.GetString("savegame"), "old");
}

}  // namespace
