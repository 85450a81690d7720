#pragma once
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Event.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/progression/MissionSet.hpp"

namespace quarn {

class WorldObject;

// The mission sets by mission level and the counting of mission events within a run. The announcement
// pop-up and the lose screen's panel subscribe to the events below.
class MissionManager : public eng::ComponentOf<MissionManager, SceneSingleton<MissionManager>> {
 public:
  int Level() const;
  MissionSet* CurrentMissionSet();
  MissionSet* NextMissionSet();

  void UpdateProgress(MissionType type);
  // Counts one event for the missions in play, when there is a mission manager.
  static void Count(MissionType type);
  // Counts the missions a broken object stands for; direction is the blow's.
  void NotifyBreak(const WorldObject& wo, eng::Vec3 direction);
  // Raises the mission level when the current set is complete.
  void CheckLevelUpdate();
  void AddMissionSet(MissionType type0, int count0, MissionType type1, int count1, MissionType type2,
                     int count2);

  // Raised for every counted event, with the kind, in the order counted.
  eng::Event<MissionType>& OnProgress() { return onProgress_; }
  // Raised when a mission first reaches its target during play.
  eng::Event<const MissionStatus&>& OnCompleted() { return onCompleted_; }

  void OnCreate() override;
  static void Describe(eng::TypeBuilder<MissionManager>& t);

 private:
  void BuildSets();
  eng::Routine LevelUpdateWhenRemoteReady();
  MissionSet* SetAt(int level);

  std::vector<MissionSet> sets_;
  eng::Event<MissionType> onProgress_;
  eng::Event<const MissionStatus&> onCompleted_;
};

}  // namespace quarn
