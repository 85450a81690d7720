// Saving and loading a full save document: every key of the store, 20 characters.
#include <benchmark/benchmark.h>

#include "engine/base/Log.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "game/progression/SaveGame.hpp"

namespace {

// A clock that stands still gives every date in the document the same value, so the dates do not
// vary between runs.
struct FixedClock : eng::IWallClock {
  eng::DateTime Now() const override { return *eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0); }
};

// Shared by both benchmarks, which bind the store first because they pass in its single instance.
void FillFullDocument(quarn::SaveGame& s, const eng::IWallClock& clock) {
  s.UserId();
  s.SetCurrentTower("Halloween");
  s.SetCurrentCharacter("Character07");
  s.SetPreviousCharacter("Character03");
  const char* ints[] = {"HardCurrency",     "SaveMeCoins",
                        "SaveMeCount",      "PrizeCoins",
                        "PrizeCount",       "TotalLevelCount",
                        "WorldLevel",       "DiggerCoins",
                        "DiggerBombs",      "BombX1",
                        "Parachute",        "HardBoots",
                        "HammerFall",       "CoinMagnet",
                        "FireWeapon",       "Armor",
                        "MissionLevel",     "Mission1Progress",
                        "Mission2Progress", "Mission3Progress",
                        "BestScore",        "BestPendingReportScore",
                        "StarterPackIndex"};
  int i = 0;
  // Values run 1000, 1037, 1074 and so on up to 1814, so each of the 23 keys holds a different
  // four-digit number.
  for (const char* key : ints) s.SetInt(key, 1000 + 37 * i++);
  const char* bools[] = {
      "TutorialComplete", "Mission1Completed", "Mission2Completed", "Mission3Completed", "Music", "SFX",
      "PlaceGift",        "RateUsDisabled",    "StarterPackBought"};
  for (const char* key : bools) s.SetBool(key, true);
  const char* dates[] = {"nextTryCharacterAt",   "NextGiftTime", "NextLuckyTime", "NextRateUsTime",
                         "StarterPackStartedAt", "LastOffer",    "NextOffer"};
  for (const char* key : dates) s.SetDate(key, clock.Now());
  s.SetCurrentOffer1ProductId("com.quarn.offer.gems1");
  s.SetCurrentOffer2ProductId("com.quarn.offer.gems2");
  s.SetAndroidNotifications("1,2,3");
  for (const char* item : {"Chicken", "Parachute", "HardBoots", "CoinMagnet"}) s.SetItemActive(item, true);
  for (int c = 0; c < 20; ++c) {
    std::string id = "Character" + std::to_string(c);
    // Ten of the twenty are owned and seven rescued; 0, 6, 12 and 18 are both, and 1 is neither,
    // so all combinations of the two flags occur.
    s.SetCharacterOwned(id, c % 2 == 0);
    s.SetCharacterRescued(id, c % 3 == 0);
  }
  for (int a = 0; a < 20; ++a) s.SetAchievement("Achievement" + std::to_string(a));
  s.AddFrameTime(1234.5f);
}

// Times Save(false) on the filled document; binding and filling happen before the loop and are not
// measured.
void BM_SaveFullDocument(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::MemoryPrefs prefs;
  FixedClock clock;
  quarn::SaveGame::Bind(prefs, clock);
  FillFullDocument(quarn::SaveGame::Instance(), clock);
  for (auto _ : state) {
    quarn::SaveGame::Instance().SetHardCurrency(static_cast<int>(state.iterations()));
    quarn::SaveGame::Instance().Save(false);
  }
  // Throughput takes the length of the last stored text as the size of every save.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(prefs.GetString("savegame").size()));
  // The store was bound to the local prefs and clock, so it is reset before they go out of scope.
  quarn::SaveGame::Reset();
}
BENCHMARK(BM_SaveFullDocument);

// Saves once outside the loop, so that each timed Load() has the same stored document to read into
// the same instance.
void BM_LoadFullDocument(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::MemoryPrefs prefs;
  FixedClock clock;
  quarn::SaveGame::Bind(prefs, clock);
  FillFullDocument(quarn::SaveGame::Instance(), clock);
  quarn::SaveGame::Instance().Save(false);
  for (auto _ : state) {
    quarn::SaveGame::Instance().Load();
    benchmark::DoNotOptimize(quarn::SaveGame::Instance().WorldLevel());
  }
  quarn::SaveGame::Reset();
}
BENCHMARK(BM_LoadFullDocument);

}  // namespace
