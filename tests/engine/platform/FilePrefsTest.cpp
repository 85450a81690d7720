/*
 * Exercises the preferences store against real files in a temporary directory: values across
 * restarts, recovery from damaged files, and parsing. A restart is imitated by building a second
 * FilePrefs on the same directory, so what it returns must have come from disk. Tests that compare
 * the exact names of files kept aside pass in a test clock, because those names carry a timestamp.
 * Where messages matter, the log is created before the store so that it also catches those from
 * loading.
 */
#include "engine/platform/FilePrefs.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "tests/helpers/SaveTempDir.hpp"
#include "tests/helpers/SaveTestClock.hpp"

using eng::FilePrefs;
using quarn::test::SaveTempDir;
using quarn::test::SaveTestClock;

namespace {

// Directory iteration has no defined order, so the names are sorted to make them comparable with a
// fixed list. The marker may stand anywhere in the name, which catches the main file, its backup
// and numbered duplicates alike.
std::vector<std::string> AsideFiles(const SaveTempDir& dir) {
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    std::string name = entry.path().filename().string();
    if (name.find(".unreadable-") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(FilePrefs, ValuesSurviveARestartAndThePreviousVersionIsKept) {
  SaveTempDir dir;
  {
    FilePrefs prefs(dir.Path());
    prefs.SetString("name", "é \"x\"");
    prefs.SetInt("count", -5);
    // Writing the same key twice makes the two files differ: the main file ends with 7, while the
    // backup, one write behind, still holds -5.
    prefs.SetInt("count", 7);
  }
  FilePrefs again(dir.Path());
  EXPECT_EQ(again.GetString("name"), "é \"x\"");
  EXPECT_EQ(again.GetInt("count"), 7);
  EXPECT_EQ(again.GetInt("name", 3), 3);  // a text value is not an integer
  EXPECT_EQ(again.GetString("count", "d"), "d");
  FilePrefs::Values backup;
  ASSERT_TRUE(FilePrefs::Parse(SaveTempDir::ReadFile(again.BackupPath()), backup));
  EXPECT_EQ(std::get<int>(backup.at("count")), -5);

  again.DeleteKey("name");
  // A new store is built for the check, so the deletion must have reached the disk and not just
  // the memory of the old one.
  EXPECT_FALSE(FilePrefs(dir.Path()).HasKey("name"));
  again.DeleteAll();
  FilePrefs empty(dir.Path());
  EXPECT_FALSE(empty.HasKey("count"));
}

TEST(FilePrefs, UnreadableFileIsKeptAsideAndTheBackupIsUsed) {
  SaveTempDir dir;
  SaveTestClock clock;
  {
    FilePrefs prefs(dir.Path());
    prefs.SetInt("level", 4);
    prefs.SetInt("level", 5);  // the backup now holds level 4
  }
  // The text breaks off inside the second key. Level 5 is complete in it, yet 4 is expected below:
  // nothing is salvaged from a damaged file, the whole backup is used.
  SaveTempDir::WriteFile(dir / "prefs.json", "{\"level\": 5, \"cut");
  eng::TestLog log;
  FilePrefs prefs(dir.Path(), &clock);
  EXPECT_EQ(prefs.GetInt("level"), 4);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Preferences file unreadable, kept as"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Preferences restored from backup"));
  auto aside = AsideFiles(dir);
  ASSERT_EQ(aside, std::vector<std::string>{"prefs.json.unreadable-20260601-120000"});
  EXPECT_EQ(SaveTempDir::ReadFile(dir / aside[0]), "{\"level\": 5, \"cut");

  // The first write after the restore must not replace the good backup with nothing.
  prefs.SetInt("level", 6);
  EXPECT_EQ(FilePrefs(dir.Path()).GetInt("level"), 6);
}

TEST(FilePrefs, BrokenFileAndBrokenBackupStartEmptyButKeepBoth) {
  SaveTempDir dir;
  SaveTestClock clock;
  // Valid JSON, but an array has no keys, so it counts as unreadable too.
  SaveTempDir::WriteFile(dir / "prefs.json", "[1, 2]");
  SaveTempDir::WriteFile(dir / "prefs.json.bak", "");
  // Occupies the name the test clock is going to produce, which forces the store to pick another
  // one.
  SaveTempDir::WriteFile(dir / "prefs.json.unreadable-20260601-120000", "older");
  eng::TestLog log;
  FilePrefs prefs(dir.Path(), &clock);
  EXPECT_FALSE(prefs.HasKey("anything"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Preferences backup unreadable, starting empty"));
  // Sorted order: ".bak" comes before ".unreadable", and a name comes before the same name with
  // "-2" added.
  EXPECT_EQ(AsideFiles(dir), (std::vector<std::string>{"prefs.json.bak.unreadable-20260601-120000",
                                                       "prefs.json.unreadable-20260601-120000",
                                                       "prefs.json.unreadable-20260601-120000-2"}));
  EXPECT_EQ(SaveTempDir::ReadFile(dir / "prefs.json.unreadable-20260601-120000-2"), "[1, 2]");
}

TEST(FilePrefs, OversizedFileIsNotRead) {
  SaveTempDir dir;
  // The value alone has MaxFileBytes characters and the JSON around it adds 8 more. The text is
  // well formed, so size is the one reason to refuse it.
  SaveTempDir::WriteFile(dir / "prefs.json", "{\"a\":\"" + std::string(FilePrefs::MaxFileBytes, 'x') + "\"}");
  eng::TestLog log;
  FilePrefs prefs(dir.Path());
  EXPECT_FALSE(prefs.HasKey("a"));
  // No test clock is passed here, so the files are counted instead of compared by name.
  EXPECT_EQ(AsideFiles(dir).size(), 1u);
}

// Values of other kinds are kept as their JSON text (a later write would otherwise drop them for good).
TEST(FilePrefs, ParseKeepsMembersOfOtherKindsAsText) {
  eng::TestLog log;
  FilePrefs::Values values;
  ASSERT_TRUE(FilePrefs::Parse(
      R"({"s":"t", "i":-3, "f":1.5, "b":true, "big":4294967296, "o":{"a":1}, "n":null})", values));
  EXPECT_EQ(values.size(), 7u);
  EXPECT_EQ(std::get<std::string>(values.at("s")), "t");
  EXPECT_EQ(std::get<int>(values.at("i")), -3);
  EXPECT_EQ(std::get<std::string>(values.at("f")), "1.5");
  EXPECT_EQ(std::get<std::string>(values.at("big")), "4294967296");
  EXPECT_EQ(std::get<std::string>(values.at("o")), R"({"a":1})");
  EXPECT_EQ(std::get<std::string>(values.at("n")), "null");
  // One warning for each member that is neither text nor an int: f, b, big, o and n. The number
  // 4294967296 is 2^32, too large for a 32-bit int.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 5);
  EXPECT_FALSE(FilePrefs::Parse("not json", values));
  EXPECT_FALSE(FilePrefs::Parse("\"text\"", values));
}
