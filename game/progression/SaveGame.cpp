#include "game/progression/SaveGame.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/platform/Formats.hpp"

namespace quarn {
namespace {

std::unique_ptr<SaveGame>& Slot() {
  static std::unique_ptr<SaveGame> instance;
  return instance;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// FNV-1a of the text, as 16 hex digits: names a kept-aside text by its content.
std::string HashText(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string StampText(eng::DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                t.Minute(), t.Second());
  return buf;
}

// Stock arithmetic must not overflow on a tampered save.
int SaturatingAdd(int a, long long b) {
  // The sum is made in long long, where 2147483647 + 3 fits, and is then clamped back to
  // 2147483647.
  long long sum = a + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The built-in fallbacks let loading, saving and time stamps work even before Bind.
SaveGame::SaveGame() : prefs_(&fallbackPrefs_), clock_(&fallbackClock_) {}

SaveGame& SaveGame::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot.reset(new SaveGame());
    eng::Log::Warning("SaveGame used before Bind: progress is kept in memory only");
  }
  return *slot;
}

// Only the addresses are kept, so both objects must outlive the instance or its next Bind.
void SaveGame::Bind(eng::Prefs& prefs, const eng::IWallClock& clock) {
  auto& slot = Slot();
  if (!slot) slot.reset(new SaveGame());
  SaveGame& s = *slot;
  s.prefs_ = &prefs;
  s.clock_ = &clock;
  s.json_ = eng::JsonNode::MakeObject();
  s.loaded_ = false;
  s.currentPlayTime_ = 0;
  s.thereIsANewerSave_ = false;
  s.newerSave_.clear();
  s.newerSavePlaytime_ = eng::TimeSpan();
  s.lastGoodText_.clear();
}

void SaveGame::Reset() {
  Slot().reset();
}

// ---- primitive accessors ----

const eng::JsonNode* SaveGame::Member(std::string_view name) {
  EnsureLoaded();
  return json_.Find(name);
}

int SaveGame::GetInt(std::string_view name, int fallback) {
  const eng::JsonNode* node = Member(name);
  if (!node) return fallback;
  int value = 0;
  // The fallback is for a missing name only. A value that is present but not a number, such as
  // "abc", gives 0 even when the fallback is 5.
  return node->IsText() && eng::Formats::ParseInt(node->Text(), value) ? value : 0;
}

void SaveGame::SetInt(std::string_view name, int value) {
  EnsureLoaded();
  json_.SetText(name, std::to_string(value));
}

float SaveGame::GetFloat(std::string_view name, float fallback) {
  const eng::JsonNode* node = Member(name);
  if (!node) return fallback;
  float value = 0;
  return node->IsText() && eng::Formats::ParseFloat(node->Text(), value) ? value : 0.f;
}

void SaveGame::SetFloat(std::string_view name, float value) {
  EnsureLoaded();
  json_.SetText(name, eng::Formats::FloatText(value));
}

std::string SaveGame::GetString(std::string_view name, std::string_view fallback) {
  const eng::JsonNode* node = Member(name);
  if (!node) return std::string(fallback);
  // A member that is not text comes back as its JSON source.
  return node->IsText() ? node->Text() : eng::JsonText::Write(*node);
}

void SaveGame::SetString(std::string_view name, std::string_view value) {
  EnsureLoaded();
  json_.SetText(name, value);
}

eng::DateTime SaveGame::GetDate(std::string_view key, eng::DateTime fallback) {
  std::string text = GetString(key, "");
  if (text.empty()) return fallback;
  if (auto date = eng::DateTime::ParseInvariant(text)) return *date;
  // The text is kept aside, the key goes back to its default and the mended document is written at
  // once, so the next start neither reports nor keeps the same text again.
  KeepUnreadable(std::string(key) + ".", text);
  eng::Log::Error("Save date unreadable, using its default: " + std::string(key));
  json_.Remove(key);
  SaveLocal(Serialize());
  return fallback;
}

void SaveGame::SetDate(std::string_view key, eng::DateTime value) {
  SetString(key, value.ToInvariantString());
}

// ---- identity, play time, typed properties ----

std::string SaveGame::UserId() {
  std::string id = GetString("userId", "");
  if (!id.empty()) return id;
  id = (idSource_ ? idSource_() : eng::Guid::NewRandom()).ToString();
  // This changes only the document in memory. Until a Save follows, the id is lost when the
  // application closes.
  SetString("userId", id);
  return id;
}

float SaveGame::PlayTime() {
  return GetFloat("PlayTime", 0) + currentPlayTime_;
}

void SaveGame::SetPlayTime() {
  SetFloat("PlayTime", PlayTime());
  // With 100 seconds stored and 20 played, 120 is stored and the session restarts at 0; without
  // the reset PlayTime would then give 140.
  currentPlayTime_ = 0;
}

// An unknown name is replaced only in the answer, and the save keeps its own text.
std::string SaveGame::CurrentTower() {
  std::string tower = GetString("CurrentTower", "Default");
  if (tower == "Default" || tower == "Halloween") return tower;
  if (!towerWarned_) {
    towerWarned_ = true;
    eng::Log::Warning("Unknown tower in save, using Default: " + tower);
  }
  return "Default";
}

// Written as constants: the keys are read and written at every level's end, where nothing may take
// memory, and "Mission1Progress" is too long for a string kept in place.
std::string_view SaveGame::MissionKey(int index, std::string_view suffix) {
  static constexpr std::array<std::string_view, 3> progress = {"Mission1Progress", "Mission2Progress",
                                                               "Mission3Progress"};
  static constexpr std::array<std::string_view, 3> completed = {"Mission1Completed", "Mission2Completed",
                                                                "Mission3Completed"};
  if (index < 0 || index > 2) eng::RaiseError("Mission index out of range");
  if (suffix == "Progress") return progress[size_t(index)];
  if (suffix == "Completed") return completed[size_t(index)];
  eng::RaiseError("Unknown mission key");
}

std::array<bool, 3> SaveGame::CompletedMissions() {
  std::array<bool, 3> completed{};
  for (int i = 0; i < 3; ++i) completed[i] = GetBool(MissionKey(i, "Completed"), false);
  return completed;
}

void SaveGame::SetCompletedMissions(const std::array<bool, 3>& completed) {
  for (int i = 0; i < 3; ++i) SetBool(MissionKey(i, "Completed"), completed[i]);
}

void SaveGame::IncreasePowerUpCount(std::string_view kind, int count) {
  if (kind == "BombX3") {
    // BombX3 has no stock of its own: two of them add 6 to BombX1. 3LL keeps the product from
    // overflowing int.
    SetInt("BombX1", SaturatingAdd(GetInt("BombX1", 0), 3LL * count));
  } else {
    SetInt(kind, SaturatingAdd(GetInt(kind, 0), count));
  }
  Save(false);
}

void SaveGame::DecreasePowerUpCount(std::string_view kind, int count) {
  // Widened before the sign flips, because negating the smallest int would overflow.
  SetInt(kind, SaturatingAdd(GetInt(kind, 0), -static_cast<long long>(count)));
  Save(false);
}

bool SaveGame::CharacterOwned(std::string_view c) {
  return GetBool(CharacterKey(c), !defaultCharacter_.empty() && c == defaultCharacter_);
}

// ---- storage ----

bool SaveGame::AdoptText(const std::string& text) {
  if (text.size() > MaxDocumentBytes) return false;
  auto doc = eng::JsonText::Parse(text);
  if (!doc || !doc->IsObject()) return false;
  // The store writes text values only: a member of another kind means this is no document of ours.
  for (const auto& member : doc->Members())
    if (!member.Value.IsText()) return false;
  json_ = std::move(*doc);
  lastGoodText_ = text;
  return true;
}

void SaveGame::KeepUnreadable(std::string_view what, std::string_view text) {
  // A text already kept (the same broken document met on every start until it is mended) is kept once:
  // a marker named by its hash says where.
  const std::string marker = std::string(UnreadablePrefix) + "kept." + std::string(what) + HashText(text);
  if (prefs_->HasKey(marker)) return;
  std::string key = std::string(UnreadablePrefix) + std::string(what) + StampText(clock_->Now());
  std::string unique = key;
  for (int i = 2; prefs_->HasKey(unique); ++i) unique = key + "-" + std::to_string(i);
  prefs_->SetString(unique, text);
  prefs_->SetString(marker, unique);
}

// The save format's history, kept here, the one place that reads "SaveVersion" (absent means 1):
//   1. The first format: one JSON object of text values under "savegame" (no "SaveVersion" key).
// A document of a later format than this build knows is read as far as it goes, never rewritten to an
// older number; each new format adds its number here and its conversion from the one before.
void SaveGame::Migrate() {
  int version = 1;
  if (const eng::JsonNode* node = json_.Find(SaveVersionKey); node) {
    if (!node->IsText() || !eng::Formats::ParseInt(node->Text(), version) || version < 1) {
      eng::Log::Warning("Save format version unreadable, read as version 1");
      version = 1;
    }
  }
  if (version > CurrentSaveVersion)
    eng::Log::Warning("Save document of a newer format (" + std::to_string(version) + "), read as version " +
                      std::to_string(CurrentSaveVersion));
}

SaveGame::DocumentKind SaveGame::ReadDocument(std::string& text) const {
  text.clear();
  if (!prefs_->HasKey(DocumentKey)) return DocumentKind::Absent;
  // A text value reads the same whatever the fallback; anything else (a number) reads as the fallback.
  text = prefs_->GetString(DocumentKey, "\x01");
  if (text != "\x01" || prefs_->GetString(DocumentKey, "\x02") == "\x01") return DocumentKind::Text;
  text = std::to_string(prefs_->GetInt(DocumentKey, 0));
  return DocumentKind::WrongType;
}

void SaveGame::Load() {
  std::string text;
  const DocumentKind kind = ReadDocument(text);
  json_ = eng::JsonNode::MakeObject();
  loaded_ = true;
  towerWarned_ = false;
  lastGoodText_.clear();
  if (kind == DocumentKind::Absent) return;
  if (kind == DocumentKind::Text && (IsBlank(text) || AdoptText(text))) return Migrate();

  // Text that is no document, or a value that is no text at all: kept aside, and the backup is tried.
  KeepUnreadable("", text);
  eng::Log::Error("Save document unreadable, kept aside under " + std::string(UnreadablePrefix) + "*");
  std::string backup = prefs_->GetString(BackupKey, "");
  if (!IsBlank(backup) && AdoptText(backup)) {
    eng::Log::Warning("Save document restored from its backup");
    // Written back at once, so the broken one is gone before anything else is saved over the backup.
    prefs_->SetString(DocumentKey, backup);
    prefs_->Flush();
    return Migrate();
  }
  eng::Log::Error("Save document has no usable backup, starting empty");
  // The broken document is kept aside; the empty one replaces it, and the backup stays as it was.
  prefs_->SetString(DocumentKey, "");
  prefs_->Flush();
}

std::string SaveGame::Serialize() {
  EnsureLoaded();
  std::string text;
  eng::JsonText::WriteTo(json_, text);
  return text;
}

void SaveGame::SaveLocal(const std::string& serialized) {
  // The previous intact text stays one save behind, for a document that later turns out unreadable.
  if (!lastGoodText_.empty() && lastGoodText_ != serialized) prefs_->SetString(BackupKey, lastGoodText_);
  prefs_->SetString(DocumentKey, serialized);
  prefs_->Flush();
  // This text becomes the backup at the next differing save: after A, B and C the document is C
  // and the backup B.
  lastGoodText_ = serialized;
}

void SaveGame::Save(bool force) {
  // Must come first: besides adding the session's time it loads the document, which the next lines
  // read directly.
  SetPlayTime();
  writeBuffer_.clear();
  eng::JsonText::WriteTo(json_, writeBuffer_);
  SaveLocal(writeBuffer_);
  if (cloudUpload_) cloudUpload_(writeBuffer_, eng::TimeSpan::FromSeconds(PlayTime()), force);
}

void SaveGame::ClearSaveGame() {
  SaveGame& s = Instance();
  s.prefs_->DeleteAll();
  // Load finds neither document nor backup now and also clears lastGoodText_, so the Save below
  // does not write the old progress back as a backup.
  s.Load();
  s.Save(true);
}

// ---- cloud reconciliation ----

void SaveGame::NewerGame(std::string_view save, eng::TimeSpan playTime) {
  auto doc = save.size() <= MaxDocumentBytes ? eng::JsonText::Parse(save) : std::nullopt;
  EnsureLoaded();
  if (!doc) return;
  float cloud = 0;
  if (const eng::JsonNode* node = doc->IsObject() ? doc->Find("PlayTime") : nullptr; node && node->IsText())
    eng::Formats::ParseFloat(node->Text(), cloud);
  float local = PlayTime();
  // A copy with equal play time is refused, and one without a readable PlayTime counts as 0. The
  // negated form also refuses NaN.
  if (!(local < cloud)) return;
  eng::Log::Info("greater playtime from internet " + eng::Formats::FloatText(local) + " " +
                 eng::Formats::FloatText(cloud) + " " + eng::Formats::DoubleText(playTime.TotalSeconds()));
  thereIsANewerSave_ = true;
  newerSave_.assign(save);
  newerSavePlaytime_ = playTime;
}

void SaveGame::LoadNewerSave() {
  auto doc = eng::JsonText::Parse(newerSave_);
  EnsureLoaded();
  eng::Log::Info("greater playtime from internet");
  // Cleared before the check, so an unreadable copy is not offered again.
  thereIsANewerSave_ = false;
  if (!doc || !doc->IsObject()) {
    eng::Log::Error("Newer save unreadable, the local one is kept");
    return;
  }
  json_ = std::move(*doc);
  // The play time that came with the copy, plus 100, replaces the document's own: 500 becomes 600.
  // The same copy arriving again with 500 then fails the local < cloud test.
  SetFloat("PlayTime", static_cast<float>(newerSavePlaytime_.TotalSeconds() + 100));
  loaded_ = true;
  // SaveLocal rather than Save, so the adopted copy is not uploaded again straight away.
  SaveLocal(Serialize());
}

}  // namespace quarn
