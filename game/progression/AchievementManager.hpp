#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "engine/object/Event.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/progression/AchievementType.hpp"
#include "game/progression/ImplementationBase.hpp"

namespace quarn {

// Decides when an achievement is unlocked (mission level, best score, escaping the tower), remembers it in
// the save and hands it to the implementation that reports it to the game-services provider. Every
// unlocked achievement is reported again once the player is signed in, so unlocks made offline arrive.
class AchievementManager : public eng::ComponentOf<AchievementManager, SceneSingleton<AchievementManager>> {
 public:
  static constexpr int Total = static_cast<int>(AchievementType::Size);

  // Raised once per unlock with the type's name (the analytics event listens).
  eng::Event<std::string_view> OnUnlocked;

  // What unlocks a type: the score a best-score achievement must exceed, or the mission level a title
  // needs; 0 for the escapes.
  static int Requirement(AchievementType type);
  static bool IsScoreAchievement(AchievementType type);

  void Init();
  void ReportAllAchieved();
  void CheckBooleanAchievement(AchievementType type);
  void NotifyScore(int score);
  void NotifyMissionLevel(int level);
  void NotifyEscapeTower();
  void NotifyEscapeTowerWithChicken();
  int AchievedCount();
  bool Achieved(AchievementType type);
  void ReportSucceded(const std::string& id);
  void ShowAchievementUI(std::function<void()> callback);
  // Replaces the reporting back end (tests, other platforms).
  void SetImplementation(std::unique_ptr<Achievements::ImplementationBase> implementation);

  void OnCreate() override;
  void OnStart() override;
  static void Describe(eng::TypeBuilder<AchievementManager>& t);

 private:
  std::unique_ptr<Achievements::ImplementationBase> implementation_;
  Achievements::AchievedMap achieved_;
  std::map<AchievementType, int> scoreAchievemnts_;
  std::map<AchievementType, int> missionLevelAchievemnts_;
};

}  // namespace quarn
