#pragma once
#include <array>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"
#include "game/progression/MissionSet.hpp"

namespace quarn {

class MissionText;
class TextSource;

// The panel of the three current missions, shown with the start screen and on the pause screen: the
// level above them, each line ticked and struck through once complete (a completion not announced yet
// is struck through before the player's eyes), or the set's or the tower's all-complete message.
class MissionsView : public eng::ComponentOf<MissionsView, GuiView> {
 public:
  static constexpr float AnnounceWait = 0.5f;
  static constexpr float LineWait = 0.1f;

  eng::Ref<eng::SceneObject> LevelParent;
  eng::Ref<TextSource> LevelText;
  std::array<eng::Ref<MissionText>, 3> MissionTexts;
  float MaxFontSize = 0.5f;
  eng::Ref<eng::SceneObject> SetCompleteMessage, AllCompleteMessage;
  // The panel sits under the title between runs and below the pause screen's card during one.
  eng::Ref<eng::SceneObject> Panel;
  float StartY = 1.55f, PausedY = -5.7f;

  void ShowAnimated() override;
  eng::Routine ShowSet(MissionSet* set);

  static void Describe(eng::TypeBuilder<MissionsView>& t);

 private:
  eng::RoutineHandle showing_;
};

}  // namespace quarn
