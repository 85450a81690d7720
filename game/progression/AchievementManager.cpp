/*
 * Tracks which achievements are unlocked and passes new unlocks to the save and the reporting back
 * end. The Notify methods compare game progress with the required values and send each match to
 * CheckBooleanAchievement, which ignores those already unlocked. Init loads the saved state and
 * builds the threshold maps on first use, so the public queries and notifications call it before
 * they read anything.
 */
#include "game/progression/AchievementManager.hpp"

#include "game/progression/Characters.hpp"
#include "game/progression/ProviderImplementation.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

void AchievementManager::OnCreate() {
  SceneSingleton<AchievementManager>::OnCreate();
  // The back end has to exist before Init runs, because ReportAllAchieved calls it without a null
  // check.
  implementation_ = std::make_unique<Achievements::ProviderImplementation>(Owner().GetEngine());
}

void AchievementManager::OnStart() {
  Init();
}

// Null installs the plain base implementation, so the pointer stays usable. Replace the back end
// before the first Init if it needs the map of unlocked achievements, as Init hands that over only
// while the map is empty.
void AchievementManager::SetImplementation(std::unique_ptr<Achievements::ImplementationBase> implementation) {
  implementation_ =
      implementation ? std::move(implementation) : std::make_unique<Achievements::ImplementationBase>();
}

int AchievementManager::Requirement(AchievementType type) {
  using T = AchievementType;
  switch (type) {
    case T::Queen:
      return 20;
    case T::Princess:
      return 15;
    case T::Duchess:
      return 10;
    case T::Marchioness:
      return 7;
    case T::Countess:
      return 5;
    case T::Viscountess:
      return 4;
    case T::Baroness:
      return 3;
    case T::Dame:
      return 2;
    case T::BestScore120000:
      return 120000;
    case T::BestScore90000:
      return 90000;
    case T::BestScore60000:
      return 60000;
    case T::BestScore30000:
      return 30000;
    case T::BestScore24000:
      return 24000;
    case T::BestScore18000:
      return 18000;
    case T::BestScore12000:
      return 12000;
    case T::BestScore6000:
      return 6000;
    case T::BestScore1000:
      return 1000;
    default:
      return 0;
  }
}

bool AchievementManager::IsScoreAchievement(AchievementType type) {
  // Relies on the score types being contiguous in the enum, from the highest threshold to the
  // lowest.
  return type >= AchievementType::BestScore120000 && type <= AchievementType::BestScore1000;
}

// Can be called repeatedly: an empty map is the sign that loading is still to be done.
void AchievementManager::Init() {
  if (achieved_.empty()) ReportAllAchieved();
  if (scoreAchievemnts_.empty() || missionLevelAchievemnts_.empty()) {
    scoreAchievemnts_.clear();
    missionLevelAchievemnts_.clear();
    for (int i = 0; i < Total; ++i) {
      const auto type = static_cast<AchievementType>(i);
      const int required = Requirement(type);
      // The escape achievements have no threshold and stay out of both maps; their own Notify
      // methods unlock them.
      if (required == 0) continue;
      (IsScoreAchievement(type) ? scoreAchievemnts_ : missionLevelAchievemnts_)[type] = required;
    }
  }
}

void AchievementManager::ReportAllAchieved() {
  SaveGame& save = SaveGame::Instance();
  for (int i = 0; i < Total; ++i) {
    const auto type = static_cast<AchievementType>(i);
    // Stores an entry for locked types too, so the map is no longer empty even for a new player.
    achieved_[type] = save.HasAchieved(AchievementTypeName(type));
  }
  StartRoutine(implementation_->Init(achieved_));
}

bool AchievementManager::Achieved(AchievementType type) {
  Init();
  return achieved_[type];
}

// Unlocks the type without testing any requirement; the caller must have done that. Listeners run
// before the flag is set, so Achieved still returns false for this type during the event.
void AchievementManager::CheckBooleanAchievement(AchievementType type) {
  Init();
  if (achieved_[type]) return;
  OnUnlocked.Raise(AchievementTypeName(type));
  achieved_[type] = true;
  SaveGame::Instance().SetAchievement(AchievementTypeName(type));
  StartRoutine(implementation_->ShowAchievement(type));
}

void AchievementManager::NotifyScore(int score) {
  Init();
  // The score must exceed the threshold: 6000 unlocks only BestScore1000, while 6001 unlocks
  // BestScore6000 as well.
  for (const auto& [type, threshold] : scoreAchievemnts_)
    if (threshold < score) CheckBooleanAchievement(type);
}

void AchievementManager::NotifyMissionLevel(int level) {
  Init();
  // Here reaching the level is enough, and lower titles come along: level 5 unlocks Countess,
  // Viscountess, Baroness and Dame.
  for (const auto& [type, required] : missionLevelAchievemnts_)
    if (required <= level) CheckBooleanAchievement(type);
}

// Counts rescues from the save, so the latest rescue must be recorded there before this call. With
// five characters, one rescue unlocks the first achievement, five the second, and two to four
// neither.
void AchievementManager::NotifyEscapeTower() {
  Init();
  if (!Characters::HasInstance()) return;
  const Characters& characters = Characters::Instance();
  SaveGame& save = SaveGame::Instance();
  int rescued = 0;
  for (const Character& c : characters.List)
    if (save.CharacterRescued(c.Name)) ++rescued;
  if (rescued == 1)
    CheckBooleanAchievement(AchievementType::HappilyEverAfter);
  else if (rescued == static_cast<int>(characters.List.size()))
    CheckBooleanAchievement(AchievementType::NoOneLeftBehind);
}

void AchievementManager::NotifyEscapeTowerWithChicken() {
  Init();
  CheckBooleanAchievement(AchievementType::ChickenRun);
}

int AchievementManager::AchievedCount() {
  Init();
  int count = 0;
  for (const auto& [type, unlocked] : achieved_)
    if (unlocked) ++count;
  return count;
}

// Only forwards the id; the unlocked map and the save are left unchanged.
void AchievementManager::ReportSucceded(const std::string& id) {
  implementation_->ReportSucceded(id);
}

void AchievementManager::ShowAchievementUI(std::function<void()> callback) {
  implementation_->ShowAchievementUI(std::move(callback));
}

void AchievementManager::Describe(eng::TypeBuilder<AchievementManager>& t) {
  t.Name("AchievementManager").Base<SceneSingleton<AchievementManager>>();
}

}  // namespace quarn
