#pragma once
#include <array>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;
class MissionText;
class TextSource;

// After a final death that changed the missions: the current set with the completions of this run
// struck through one by one, the level rise once the set is complete, then the next set. The player
// leaves it with the next button (or the back key); the back key before that hurries the lines.
class LoseMissionsView : public eng::ComponentOf<LoseMissionsView, GuiView> {
 public:
  static constexpr float LineWait = 0.4f;

  eng::Ref<eng::SceneObject> RankContainer;
  eng::Ref<TextSource> RankText;
  eng::Ref<GuiButton> NextButton;
  float MaxFontSize = 0.5f;
  std::array<eng::Ref<MissionText>, 3> Missions, NextMissions;
  eng::Ref<eng::SceneObject> AllCompleteMessage;
  // The two sets' containers, which "MissionsChange" swaps; each show puts them back.
  eng::Ref<eng::SceneObject> CurrentContainer, NextContainer;

  // Something to present: the set is complete, or a completion has not been presented yet.
  static bool ShouldShow();
  eng::Routine ShowAnimatedRoutine();
  void UpdateChallengeRank();
  bool Dismissed() const { return missionsDismissed_; }

  bool HandlesMenuButton() override { return Visible(); }
  bool OnMenuButton() override;
  void OnStart() override;
  static void Describe(eng::TypeBuilder<LoseMissionsView>& t);

 private:
  std::array<MissionText*, 3> Lines(std::array<eng::Ref<MissionText>, 3>& refs);
  eng::Routine WaitOrDismissed(float seconds);
  void RestoreContainers();

  bool missionsDismissed_ = false;
  bool next_ = false;
  eng::Vec3 currentAt_, nextAt_;
  bool placed_ = false;
};

}  // namespace quarn
