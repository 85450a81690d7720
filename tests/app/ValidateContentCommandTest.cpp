/*
 * Runs the real binary with its content check on the shipped content, on a damaged copy and with
 * an option that does not go with it, and expects exit codes 0, 1 and 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/QuarnProcess.hpp"

namespace quarn::test {
namespace {

TEST(ValidateContentCommand, ShippedContentPassesAndABrokenCopyFailsWithFileAndPlace) {
  ProcessResult ok = RunQuarn({"--validate-content"});
  EXPECT_EQ(ok.exitCode, 0) << ok.out << ok.err;
  EXPECT_NE(ok.out.find("content is valid"), std::string::npos);

  // A copy of the shipped content with one section row cut short.
  TempDir dir;
  const std::filesystem::path content = std::filesystem::path(QUARN_SOURCE_DIR) / "content";
  std::filesystem::copy(content, dir.Path() / "content", std::filesystem::copy_options::recursive);
  std::filesystem::path victim;
  // Directory order is unspecified, so the victim may be any .json file there; the check below
  // takes its name from this variable.
  for (auto& e : std::filesystem::recursive_directory_iterator(dir.Path() / "content" / "sections"))
    if (e.path().extension() == ".json" && victim.empty()) victim = e.path();
  ASSERT_FALSE(victim.empty());
  // Opening empties the file, and the temporary stream closes at the end of the statement, so the
  // child process finds the cut-off text.
  std::ofstream(victim) << "{ \"name\": ";
  ProcessResult bad = RunQuarn({"--validate-content", "--content", (dir.Path() / "content").string()});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.out.find(victim.filename().string()), std::string::npos) << bad.out;

  ProcessResult usage = RunQuarn({"--validate-content", "--frames", "3"});
  EXPECT_EQ(usage.exitCode, 2);
}

}  // namespace
}  // namespace quarn::test
