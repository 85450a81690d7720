#include <gtest/gtest.h>

#include "engine/base/Log.hpp"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests assert on log lines through TestLog; only errors reach the terminal.
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  return RUN_ALL_TESTS();
}
