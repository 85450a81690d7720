/*
 * Checks two services around the frame loop: preferences that outlive the engine that wrote them,
 * and a wall clock that starts at a configured date. The first test opens four engines in turn on
 * one temporary folder, and each must be destroyed before the next one reads what it left.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/WallClock.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace {
using namespace eng;

TEST(EnginePrefs, FileStoreRoundTripsAcrossEngineRestarts) {
  quarn::test::SaveTempDir dir;
  EngineConfig cfg;
  cfg.saveDir = dir.Path().string();
  {
    Engine e(cfg);
    Prefs& p = e.GetPrefs();
    p.SetString("savegame", "{\"a\": \"1\"}");
    p.SetInt("Music", 1);
    p.SetInt("Sound", 0);
    p.Flush();
  }
  {
    Engine e(cfg);
    Prefs& p = e.GetPrefs();
    EXPECT_EQ(p.GetString("savegame"), "{\"a\": \"1\"}");
    EXPECT_TRUE(p.HasKey("Sound"));
    // There is no Flush here, so the next block also checks that destroying the engine saves the
    // change.
    p.DeleteKey("Sound");
  }
  {
    Engine e(cfg);
    EXPECT_FALSE(e.GetPrefs().HasKey("Sound"));
    EXPECT_EQ(e.GetPrefs().GetInt("Music"), 1);
    e.GetPrefs().DeleteAll();
  }
  Engine e(cfg);
  EXPECT_FALSE(e.GetPrefs().HasKey("Music"));
  EXPECT_FALSE(e.GetPrefs().HasKey("savegame"));
}

TEST(EnginePrefs, WithoutASaveFolderNothingReachesTheDisk) {
  {
    Engine e;
    e.GetPrefs().SetInt("x", 5);
  }
  Engine e;
  EXPECT_FALSE(e.GetPrefs().HasKey("x"));
}

TEST(EngineWallClock, HeadlessStartsAtTheConfiguredDateAndMovesWithRealTime) {
  EngineConfig cfg;
  cfg.wallClockStart = "2026-10-31T23:59";
  Engine e(cfg);
  EXPECT_EQ(e.WallClock().Now().ToInvariantString(), "10/31/2026 23:59:00");
  // 3600 frames of 1/60 second make one minute, which carries the clock over midnight and into the
  // next month.
  e.RunFrames(60 * 60);
  EXPECT_EQ(e.WallClock().Now().ToInvariantString(), "11/01/2026 00:00:00");
  e.AdvanceWallClock(24);
  EXPECT_EQ(e.WallClock().Now().Day(), 2);
}

}  // namespace
