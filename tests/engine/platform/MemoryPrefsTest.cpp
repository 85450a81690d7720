/*
 * Checks that a key holds one value of one kind, and that reading it as another kind gives the
 * caller's default.
 */
#include "engine/platform/MemoryPrefs.hpp"

#include <gtest/gtest.h>

TEST(MemoryPrefs, KindsAreSeparateAndDeleteAllClears) {
  eng::MemoryPrefs prefs;
  prefs.SetString("a", "x");
  prefs.SetInt("b", 2);
  EXPECT_EQ(prefs.GetInt("a", 9), 9);
  EXPECT_EQ(prefs.GetString("b", "d"), "d");
  prefs.SetInt("a", 1);  // replacing a value may change its kind
  EXPECT_EQ(prefs.GetInt("a"), 1);
  prefs.DeleteKey("b");
  EXPECT_FALSE(prefs.HasKey("b"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("a"));
}
