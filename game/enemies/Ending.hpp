#pragma once
#include <string>
#include <vector>

#include "engine/base/Curve.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class ClipPlayer;
class SceneObject;
}  // namespace eng

namespace quarn {

// What follows the final dragon's death: the chicken runs off, the tower sinks along SinkCurve while the
// outro plays with the character she played, then the freed-character screen and the results. Screens
// that are not there are skipped; without a results screen the run restarts at once.
class Ending : public eng::ComponentOf<Ending> {
 public:
  eng::Ref<eng::ClipPlayer> EndingSequence;
  std::vector<eng::Ref<eng::SceneObject>> TowerSinks;
  // Sink depth over time: an ease from 0 to SinkDepth units over SinkDuration seconds.
  float SinkDepth = 30;
  float SinkDuration = 4;
  eng::Ref<eng::SceneObject> CharacterOutro;

  const eng::Curve& SinkCurve() const { return sinkCurve; }
  bool Running() const { return endingRoutine.Running(); }
  bool Sinking() const { return sinkRoutine.Running(); }
  // The character the outro shows.
  const std::string& OutroCharacter() const { return outroCharacter; }

  void OnStart() override;
  void DoEnding();
  void SinkTower();
  void SwapCharacter();
  // The player skipped the outro: the sequence stops and the tower is sunk at once.
  void Skip();
  bool Skipped() const { return skipped; }

  static void Describe(eng::TypeBuilder<Ending>& t);

 private:
  eng::Routine EndingRoutine();
  eng::Routine EscapeChickenRoutine();
  eng::Routine SinkTowerRoutine();
  void ShowFrame(bool show);

  eng::Curve sinkCurve;
  std::vector<eng::SceneObject*> sinking;
  std::string outroCharacter;
  eng::RoutineHandle endingRoutine;
  eng::RoutineHandle sinkRoutine;
  bool skipped = false;
};

}  // namespace quarn
