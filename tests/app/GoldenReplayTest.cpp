#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/QuarnProcess.hpp"

namespace quarn::test {
namespace {

// Recordings of the real game played by the bots, with the state hash each must end in. A change of
// the game's behaviour changes them on purpose: `scripts/golden-record` records them anew and
// rewrites tests/golden/hashes.txt, to be committed with the change that explains it.
TEST(GoldenReplay, EveryGoldenRecordingEndsInItsStateHash) {
  const std::string folder = std::string(QUARN_SOURCE_DIR) + "/tests/golden/";
  std::ifstream hashes(folder + "hashes.txt");
  ASSERT_TRUE(hashes) << "tests/golden/hashes.txt is missing";
  std::string line;
  int replayed = 0;
  while (std::getline(hashes, line)) {
    std::istringstream in(line);
    std::string name, expected;
    if (!(in >> name >> expected)) continue;
    SCOPED_TRACE(name);
    const ProcessResult r = RunQuarn({"--headless", "--replay", folder + name + ".json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("state_hash " + expected), std::string::npos)
        << r.out << "(a deliberate change of behaviour? run scripts/golden-record)";
    ++replayed;
  }
  EXPECT_GE(replayed, 3);
}

}  // namespace
}  // namespace quarn::test
