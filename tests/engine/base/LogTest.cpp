/*
 * Checks that a TestLog in scope records what the static Log calls emit, and that equal text
 * interns to equal ids.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/base/NameId.hpp"

namespace eng {

TEST(Log, CaptureSeesEveryLevelInOrder) {
  TestLog log;
  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  ASSERT_EQ(log.Entries().size(), 3u);
  EXPECT_EQ(log.Entries()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "one"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "one"));
}

TEST(Log, RaiseErrorLogsAndThrows) {
  TestLog log;
  // The message has to reach the log as well as the exception, so it is recorded even if a caller
  // swallows the throw.
  EXPECT_THROW(RaiseError("There is no Game!"), eng::Error);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no Game!"));
}

TEST(NameId, InternsEqualTextToEqualIds) {
  NameId a("Coin"), b(std::string("Coin")), c("Coins");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.Str(), "Coin");
  EXPECT_TRUE(NameId().Empty());
  // Empty text shares id 0 with the default NameId.
  EXPECT_EQ(NameId("").Id(), 0u);
}

}  // namespace eng
