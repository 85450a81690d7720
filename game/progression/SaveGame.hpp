#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Guid.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/JsonText.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/WallClock.hpp"

namespace quarn {

// The player's progress: one flat JSON object of text values, read lazily from the preferences key
// "savegame" and written back as one text on Save. Setters change only the document in memory.
//
// One process-wide instance. Start-up binds it to the preferences store and wall clock; tests bind their
// own and Reset() between cases. Used before any Bind, it keeps progress in memory only (with a warning).
class SaveGame {
 public:
  using CloudUpload = std::function<void(const std::string& document, eng::TimeSpan playTime, bool force)>;
  using IdSource = std::function<eng::Guid()>;

  static constexpr std::string_view DocumentKey = "savegame";
  static constexpr std::string_view BackupKey = "savegame.bak";
  static constexpr std::string_view UnreadablePrefix = "savegame.unreadable.";
  static constexpr size_t MaxDocumentBytes = 4u << 20;
  // The document's format number (see Migrate for the history).
  static constexpr std::string_view SaveVersionKey = "SaveVersion";
  static constexpr int CurrentSaveVersion = 1;

  static SaveGame& Instance();
  // Both must outlive the binding. Discards the in-memory document; the next accessor loads.
  static void Bind(eng::Prefs& prefs, const eng::IWallClock& clock);
  // Drops the instance and every hook; the next Instance() starts unbound.
  static void Reset();

  // Hooks filled in by the parts that own the facts.
  void SetDefaultCharacter(std::string name) { defaultCharacter_ = std::move(name); }
  void SetStartSaveMeCoins(int coins) { startSaveMeCoins_ = coins; }
  void SetCloudUpload(CloudUpload upload) { cloudUpload_ = std::move(upload); }
  void SetIdSource(IdSource source) { idSource_ = std::move(source); }

  // Primitive accessors.
  int GetInt(std::string_view name, int fallback);
  void SetInt(std::string_view name, int value);
  bool GetBool(std::string_view name, bool fallback) { return GetInt(name, fallback ? 1 : 0) != 0; }
  void SetBool(std::string_view name, bool value) { SetInt(name, value ? 1 : 0); }
  float GetFloat(std::string_view name, float fallback);
  void SetFloat(std::string_view name, float value);
  std::string GetString(std::string_view name, std::string_view fallback);
  void SetString(std::string_view name, std::string_view value);
  eng::DateTime GetDate(std::string_view key, eng::DateTime fallback);
  void SetDate(std::string_view key, eng::DateTime value);

  // Identity and play time.
  std::string UserId();
  float PlayTime();
  void SetPlayTime();
  // Called once per frame with the scaled delta, so paused game time is not counted.
  void AddFrameTime(float scaledDeltaTime) { currentPlayTime_ += scaledDeltaTime; }

  // Typed properties of the key table.
  std::string CurrentTower();  // "Default" or "Halloween"; anything else reads "Default"
  void SetCurrentTower(std::string_view tower) { SetString("CurrentTower", tower); }
  std::string CurrentCharacter() { return GetString("CurrentCharacter", defaultCharacter_); }
  void SetCurrentCharacter(std::string_view id) { SetString("CurrentCharacter", id); }
  std::string PreviousCharacter() { return GetString("PreviousCharacter", defaultCharacter_); }
  void SetPreviousCharacter(std::string_view id) { SetString("PreviousCharacter", id); }
  eng::DateTime NextTryCharacterAt() { return GetDate("nextTryCharacterAt", eng::DateTime::Min()); }
  void SetNextTryCharacterAt(eng::DateTime t) { SetDate("nextTryCharacterAt", t); }
  int HardCurrency() { return GetInt("HardCurrency", 0); }
  void SetHardCurrency(int v) { SetInt("HardCurrency", v); }
  int SaveMeCoins() { return GetInt("SaveMeCoins", startSaveMeCoins_); }
  void SetSaveMeCoins(int v) { SetInt("SaveMeCoins", v); }
  int SaveMeCount() { return GetInt("SaveMeCount", 0); }
  void SetSaveMeCount(int v) { SetInt("SaveMeCount", v); }
  int PrizeCoins() { return GetInt("PrizeCoins", 0); }
  void SetPrizeCoins(int v) { SetInt("PrizeCoins", v); }
  int PrizeCount() { return GetInt("PrizeCount", 0); }
  void SetPrizeCount(int v) { SetInt("PrizeCount", v); }
  int TotalLevelCount() { return GetInt("TotalLevelCount", 0); }
  void SetTotalLevelCount(int v) { SetInt("TotalLevelCount", v); }
  int WorldLevel() { return GetInt("WorldLevel", 1); }
  void SetWorldLevel(int v) { SetInt("WorldLevel", v); }
  bool TutorialComplete() { return GetBool("TutorialComplete", false); }
  void SetTutorialComplete(bool v) { SetBool("TutorialComplete", v); }
  int DiggerCoins() { return GetInt("DiggerCoins", 0); }
  void SetDiggerCoins(int v) { SetInt("DiggerCoins", v); }
  int DiggerBombs() { return GetInt("DiggerBombs", 0); }
  void SetDiggerBombs(int v) { SetInt("DiggerBombs", v); }
  int MissionLevel() { return GetInt("MissionLevel", 1); }
  void SetMissionLevel(int v) { SetInt("MissionLevel", v); }
  std::array<bool, 3> CompletedMissions();
  void SetCompletedMissions(const std::array<bool, 3>& completed);
  // index 0..2 ("Mission1Progress".."Mission3Progress"); any other index is a programming error.
  int MissionProgress(int index) { return GetInt(MissionKey(index, "Progress"), 0); }
  void SetMissionProgress(int index, int v) { SetInt(MissionKey(index, "Progress"), v); }
  int BestScore() { return GetInt("BestScore", 0); }
  void SetBestScore(int v) { SetInt("BestScore", v); }
  int BestPendingReportScore() { return GetInt("BestPendingReportScore", 0); }
  void SetBestPendingReportScore(int v) { SetInt("BestPendingReportScore", v); }
  bool Music() { return GetBool("Music", true); }
  void SetMusic(bool v) { SetBool("Music", v); }
  bool SFX() { return GetBool("SFX", true); }
  void SetSFX(bool v) { SetBool("SFX", v); }
  bool PlaceGift() { return GetBool("PlaceGift", false); }
  void SetPlaceGift(bool v) { SetBool("PlaceGift", v); }
  eng::DateTime NextGiftTime() { return GetDate("NextGiftTime", eng::DateTime::Max()); }
  void SetNextGiftTime(eng::DateTime t) { SetDate("NextGiftTime", t); }
  eng::DateTime NextLuckyTime() { return GetDate("NextLuckyTime", eng::DateTime::Min()); }
  void SetNextLuckyTime(eng::DateTime t) { SetDate("NextLuckyTime", t); }
  eng::DateTime NextRateUsTime() { return GetDate("NextRateUsTime", eng::DateTime::Max()); }
  void SetNextRateUsTime(eng::DateTime t) { SetDate("NextRateUsTime", t); }
  bool RateUsDisabled() { return GetBool("RateUsDisabled", false); }
  void SetRateUsDisabled(bool v) { SetBool("RateUsDisabled", v); }
  bool StarterPackBought() { return GetBool("StarterPackBought", false); }
  void SetStarterPackBought(bool v) { SetBool("StarterPackBought", v); }
  int StarterPackIndex() { return GetInt("StarterPackIndex", 0); }
  void SetStarterPackIndex(int v) { SetInt("StarterPackIndex", v); }
  eng::DateTime StarterPackStartedAt() { return GetDate("StarterPackStartedAt", clock_->Now()); }
  void SetStarterPackStartedAt(eng::DateTime t) { SetDate("StarterPackStartedAt", t); }
  eng::DateTime LastOffer() { return GetDate("LastOffer", eng::DateTime::Min()); }
  void SetLastOffer(eng::DateTime t) { SetDate("LastOffer", t); }
  eng::DateTime NextOffer() { return GetDate("NextOffer", eng::DateTime::Min()); }
  void SetNextOffer(eng::DateTime t) { SetDate("NextOffer", t); }
  std::string CurrentOffer1ProductId() { return GetString("CurrentOffer1ProductId", ""); }
  void SetCurrentOffer1ProductId(std::string_view id) { SetString("CurrentOffer1ProductId", id); }
  std::string CurrentOffer2ProductId() { return GetString("CurrentOffer2ProductId", ""); }
  void SetCurrentOffer2ProductId(std::string_view id) { SetString("CurrentOffer2ProductId", id); }
  std::string AndroidNotifications() { return GetString("AndroidNotifications", ""); }
  void SetAndroidNotifications(std::string_view ids) { SetString("AndroidNotifications", ids); }

  // Power-up stock by kind name ("BombX1", "Parachute", ...). Increases of "BombX3" go to "BombX1", three
  // per count; both changes save at once.
  int GetPowerUpCount(std::string_view kind) { return GetInt(kind, 0); }
  void IncreasePowerUpCount(std::string_view kind, int count);
  void DecreasePowerUpCount(std::string_view kind, int count);

  // Keyed families.
  static std::string ItemKey(std::string_view item) { return "Item." + std::string(item); }
  bool ItemActive(std::string_view item) { return GetBool(ItemKey(item), false); }
  void SetItemActive(std::string_view item, bool v) { SetBool(ItemKey(item), v); }
  static std::string CharacterKey(std::string_view c) { return "CharacterOwned[" + std::string(c) + "]"; }
  bool CharacterOwned(std::string_view c);
  void SetCharacterOwned(std::string_view c, bool v) { SetBool(CharacterKey(c), v); }
  static std::string CharacterRescuedKey(std::string_view c) {
    return "CharacterRescued[" + std::string(c) + "]";
  }
  bool CharacterRescued(std::string_view c) { return GetBool(CharacterRescuedKey(c), false); }
  void SetCharacterRescued(std::string_view c, bool v) { SetBool(CharacterRescuedKey(c), v); }
  static std::string KeyForAchievement(std::string_view a) { return "Achievement[" + std::string(a) + "]"; }
  bool HasAchieved(std::string_view a) { return GetBool(KeyForAchievement(a), false); }
  void SetAchievement(std::string_view a) { SetBool(KeyForAchievement(a), true); }

  // Storage.
  void Save(bool force);
  void SaveLocal(const std::string& serialized);
  void Load();
  // The document's text in the writer format (loads first).
  std::string Serialize();
  static void ClearSaveGame();

  // Cloud reconciliation.
  void NewerGame(std::string_view save, eng::TimeSpan playTime);
  void LoadNewerSave();
  bool ThereIsANewerSave() const { return thereIsANewerSave_; }
  eng::TimeSpan NewerSavePlaytime() const { return newerSavePlaytime_; }

 private:
  SaveGame();
  void EnsureLoaded() {
    if (!loaded_) Load();
  }
  static std::string_view MissionKey(int index, std::string_view suffix);
  const eng::JsonNode* Member(std::string_view name);
  bool AdoptText(const std::string& text);
  void KeepUnreadable(std::string_view what, std::string_view text);
  enum class DocumentKind { Absent, Text, WrongType };
  // The stored document's text; for a value that is not text, its number as text.
  DocumentKind ReadDocument(std::string& text) const;
  // Reads the document's format version and brings an older format up to this one.
  void Migrate();

  eng::Prefs* prefs_;
  const eng::IWallClock* clock_;
  eng::MemoryPrefs fallbackPrefs_;
  eng::SystemWallClock fallbackClock_;

  eng::JsonNode json_ = eng::JsonNode::MakeObject();
  bool loaded_ = false;
  float currentPlayTime_ = 0;
  bool thereIsANewerSave_ = false;
  std::string newerSave_;
  eng::TimeSpan newerSavePlaytime_;
  std::string lastGoodText_;  // the last document text read or written intact
  std::string writeBuffer_;
  bool towerWarned_ = false;

  std::string defaultCharacter_;
  int startSaveMeCoins_ = 0;
  CloudUpload cloudUpload_;
  IdSource idSource_;
};

}  // namespace quarn
