#include "game/progression/AchievementManager.hpp"

#include "game/progression/Characters.hpp"
#include "game/progression/ProviderImplementation.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

void AchievementManager::OnCreate() {
  SceneSingleton<AchievementManager>::OnCreate();
  implementation_ = std::make_unique<Achievements::ProviderImplementation>(Owner().GetEngine());
}

void AchievementManager::OnStart() {
  Init();
}

void AchievementManager::SetImplementation(std::unique_ptr<Achievements::ImplementationBase> implementation) {
  implementation_ =
      implementation ? std::move(implementation) : std::make_unique<Achievements::ImplementationBase>();
}

void AchievementManager::Init() {
  if (achieved_.empty()) ReportAllAchieved();
  if (scoreAchievemnts_.empty()) {
    using T = AchievementType;
    scoreAchievemnts_ = {{T::BestScore120000, 120000}, {T::BestScore90000, 90000}, {T::BestScore60000, 60000},
                         {T::BestScore30000, 30000},   {T::BestScore24000, 24000}, {T::BestScore18000, 18000},
                         {T::BestScore12000, 12000},   {T::BestScore6000, 6000},   {T::BestScore1000, 1000}};
  }
  if (missionLevelAchievemnts_.empty()) {
    using T = AchievementType;
    missionLevelAchievemnts_ = {{T::Queen, 20},   {T::Princess, 15},   {T::Duchess, 10}, {T::Marchioness, 7},
                                {T::Countess, 5}, {T::Viscountess, 4}, {T::Baroness, 3}, {T::Dame, 2}};
  }
}

void AchievementManager::ReportAllAchieved() {
  SaveGame& save = SaveGame::Instance();
  for (int i = 0; i < Total; ++i) {
    const auto type = static_cast<AchievementType>(i);
    achieved_[type] = save.HasAchieved(AchievementTypeName(type));
  }
  StartRoutine(implementation_->Init(achieved_));
}

bool AchievementManager::Achieved(AchievementType type) {
  Init();
  return achieved_[type];
}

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
  for (const auto& [type, threshold] : scoreAchievemnts_)
    if (threshold < score) CheckBooleanAchievement(type);
}

void AchievementManager::NotifyMissionLevel(int level) {
  Init();
  for (const auto& [type, required] : missionLevelAchievemnts_)
    if (required <= level) CheckBooleanAchievement(type);
}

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
