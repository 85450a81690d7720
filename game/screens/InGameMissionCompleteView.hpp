#pragma once
#include <string>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"
#include "game/progression/MissionSet.hpp"

namespace quarn {

class TextSource;

// The pop-up that announces a mission completed during play: the mission's line, struck through after
// a moment, for two seconds. It is shown in the frame after the mission was completed and marks the mission
// announced a frame after that.
class InGameMissionCompleteView : public eng::ComponentOf<InGameMissionCompleteView, GuiView> {
 public:
  static constexpr float StrikeDelay = 0.3f;
  static constexpr float ShowTime = 2;

  eng::Ref<TextSource> Text;
  eng::Ref<eng::SceneObject> Tick;

  // The term of a mission's line: "Mission." + kind, with ".1" for a target of one.
  static std::string MissionTerm(const Mission& mission);
  void ShowMissionCompleted(MissionStatus& status);

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  static void Describe(eng::TypeBuilder<InGameMissionCompleteView>& t);

 private:
  eng::Routine Announce(MissionStatus* status);

  int subscription_ = 0;
  MissionStatus* pending_ = nullptr;  // completed in a step, announced in the next frame
  eng::RoutineHandle routine_;
};

}  // namespace quarn
