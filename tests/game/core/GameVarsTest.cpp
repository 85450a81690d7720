/*
 * Checks the game's tuning values: two calculations that take plain arguments, and durations and
 * switches read through FirebaseInit. The second group uses a fixture that binds the save to
 * memory and registers default values. Reads give real values only after Init, and Init needs the
 * defaults first. Tests without the fixture cover the pure calculations and the failure when
 * defaults are absent.
 */
#include "game/core/GameVars.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/FirebaseInit.hpp"
#include "tests/helpers/SaveTestClock.hpp"

namespace {
using eng::TimeSpan;
using quarn::FirebaseInit;
using quarn::GameVars;

// The factor stays at 1 through level 2, then grows by 0.1 a level: level 7 is five steps on and
// gives 1.5. It reaches 2 at level 12 and stays there, as level 40 shows.
TEST(GameVars, StoreLevelMultiplierByLoadingLevel) {
  struct Case {
    int level;
    float factor;
  };
  for (const Case c :
       {Case{1, 1.0f}, Case{2, 1.0f}, Case{3, 1.1f}, Case{7, 1.5f}, Case{12, 2.0f}, Case{40, 2.0f}}) {
    EXPECT_FLOAT_EQ(GameVars::StoreLevelMultiplierFor(c.level), c.factor) << "level " << c.level;
  }
}

// Count 2 is worth 4000, doubled to 8000. Count 6 already gives the last entry, 64000, so count 9
// gives the same, and doubling applies after the clamp.
TEST(GameVars, PrizeCoinsClampToTheLastEntryAndDouble) {
  struct Case {
    int count;
    bool doubled;
    int coins;
  };
  for (const Case c : {Case{0, false, 1000}, Case{2, true, 8000}, Case{6, false, 64000},
                       Case{9, false, 64000}, Case{9, true, 128000}}) {
    EXPECT_EQ(GameVars::PrizeCoinsFor(c.count, c.doubled), c.coins) << "count " << c.count;
  }
}

class RemoteVarsTest : public testing::Test {
 protected:
  RemoteVarsTest() {
    quarn::RegisterCoreTypes(engine);
    // The save is shared by the whole process, so any earlier binding is dropped before this
    // fixture's store and clock are bound.
    quarn::SaveGame::Reset();
    quarn::SaveGame::Bind(prefs, clock);
    remote = &engine.CreateObject("FirebaseInit").Add<FirebaseInit>();
    remote->SetDefaults(FirebaseInit::DefaultValues());
  }
  // The destructor body runs before the members are destroyed, so the save lets go of the store
  // and clock while they still exist.
  ~RemoteVarsTest() override { quarn::SaveGame::Reset(); }

  eng::MemoryPrefs prefs;
  quarn::test::SaveTestClock clock;
  eng::TestLog log;
  eng::Engine engine;
  FirebaseInit* remote = nullptr;
};

TEST_F(RemoteVarsTest, DurationsReadTheRegisteredDefaultsOnceReady) {
  remote->Init();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "RemoteConfig configured and ready!"));
  // 240 minutes, or four hours; this setting is compared in minutes while the two below use hours.
  EXPECT_EQ(GameVars::TryCharacterFrequency(), TimeSpan(240 * TimeSpan::TicksPerMinute));
  EXPECT_EQ(GameVars::OfferDuration(), TimeSpan::FromHours(48));
  EXPECT_EQ(GameVars::TimeBetweenOffers(), TimeSpan::FromHours(72));
}

TEST_F(RemoteVarsTest, StarterPackDurationAndNextDiscountFollowTheIndex) {
  remote->Init();
  struct Case {
    int index;
    int64_t hours;
    bool nextDiscount;
  };
  // Index 2 is the last pack: its successor has neither a key nor a product.
  for (const Case c : {Case{0, 168, true}, Case{1, 120, true}, Case{2, 48, false}, Case{3, 0, false}}) {
    // Index 0 lasts 168 hours and pack 1 follows it. Index 2 still has its own 48 hours but
    // nothing after it, and index 3 is past the end, so its duration is zero.
    SCOPED_TRACE(c.index);
    quarn::SaveGame::Instance().SetStarterPackIndex(c.index);
    EXPECT_EQ(GameVars::StarterPackDuration(), TimeSpan::FromHours(c.hours));
    EXPECT_EQ(GameVars::StarterPackNextDiscountAvailable(), c.nextDiscount);
  }
  // Asking about a pack that does not exist must not log a Firebase error, even for the indexes
  // past the end.
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "Firebase"));
}

// The fixture has registered the defaults but Init is not called, so even known keys count as
// absent and reads return zero or false.
TEST_F(RemoteVarsTest, ReadsBeforeTheServiceIsReadyAreRefused) {
  EXPECT_FALSE(remote->ReadyToUse());
  EXPECT_EQ(GameVars::OfferDuration(), TimeSpan());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Firebase is not ready offer_duration_in_hours"));
  EXPECT_FALSE(remote->HasKey("shop_enabled"));
  EXPECT_FALSE(remote->GetBoolValue("shop_enabled"));
}

TEST_F(RemoteVarsTest, TypedGettersAndKeys) {
  remote->Init();
  EXPECT_TRUE(remote->GetBoolValue("shop_enabled"));
  EXPECT_EQ(remote->GetLongValue("interstitials_minimum"), 15);
  EXPECT_DOUBLE_EQ(remote->GetDoubleValue("interstitials_frequency"), 5.0);
  EXPECT_EQ(remote->GetLongValue("duplicate_points_watching_ad"), 1);
  // A key without a default plays no part until the service provides it.
  EXPECT_FALSE(remote->HasKey("interstitials_frequency_in_minutes"));
  // An absent key reads as zero, so HasKey is what tells it apart from a stored zero.
  EXPECT_EQ(remote->GetLongValue("interstitials_frequency_in_minutes"), 0);
  EXPECT_TRUE(remote->HasKey("starter_pack_duration_in_hours_2"));
}

// The fixture would register the defaults, so this test builds its own engine. The failed Init
// both logs and throws, and leaves the service not ready.
TEST(FirebaseInitStart, MissingDefaultsRaise) {
  eng::TestLog log;
  eng::Engine engine;
  auto& remote = engine.CreateObject("FirebaseInit").Add<FirebaseInit>();
  EXPECT_THROW(remote.Init(), eng::Error);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Firebase dafaults are missing"));
  EXPECT_FALSE(remote.ReadyToUse());
}

}  // namespace
