#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/StateHook.hpp"
#include "engine/object/Component.hpp"

namespace eng {

// The graph is declared only: files that read its states or parameters include AnimGraph.hpp.
class AnimGraph;
struct AnimState;
struct AnimTransition;
enum class AnimParamType;

// Runs an AnimGraph on its object: parameters, the layer-0 state machine, state hooks and clip events.
// It advances in scaled time during the animation phase, after the frame phase, so a trigger set in a
// fixed step or a frame hook is seen by the same frame's update.
//
// - Triggers latch until a transition consumes them (every trigger among its conditions) or ResetTrigger.
// - Transitions are tried when none is running: those from any state first, then those from the
//   current state, in file order; the first whose conditions (and exit time) hold starts. A running
//   transition is not interrupted by others; Play() cancels it.
// - During a transition the current state is the source. Both states advance and fire their events.
//   When it completes (at once for a zero-length one) the current state changes, then the source's
//   exit hooks and the destination's enter hooks run, in the same update.
// - Clip events whose time lies in (previous, current] fire in time order, once per pass of a looping
//   state, however large the delta; an event at time 0 fires on entering. An event calls the named
//   method on every component of this object whose type describes it, in component order.
// - A disabled animator, or one on an inactive object, neither advances nor fires.
class Animator : public ComponentOf<Animator> {
 public:
  std::string Controller;  // content path of the graph ("anim/enemy_melee.json")
  float Speed = 1;

  static void Describe(TypeBuilder<Animator>& t);

  // Uses a graph made in code instead of Controller (null unbinds).
  void SetGraph(std::shared_ptr<const AnimGraph> graph);
  const AnimGraph* Graph();

  void SetTrigger(NameId name);
  void ResetTrigger(NameId name);
  bool IsTriggerSet(NameId name);
  void SetBool(NameId name, bool value);
  bool GetBool(NameId name);
  void SetFloat(NameId name, float value);
  float GetFloat(NameId name);
  void SetInteger(NameId name, int value);
  int GetInteger(NameId name);
  bool HasParameter(NameId name);

  bool CurrentStateIs(NameId name);
  const std::string& CurrentStateName();  // empty when there is no state
  const AnimState* CurrentState();
  // Time in the current state over its clip length (1 = one pass; grows past 1).
  float NormalizedTime();
  bool IsInTransition();
  const std::string& NextStateName();  // the transition's destination, empty when none runs
  // Jumps to a state at once (cancelling a running transition): exit and enter hooks run now.
  void Play(NameId state, float normalizedTime = 0);

  // Returns a token for RemoveStateHook.
  int AddStateHook(StateHook hook);
  void RemoveStateHook(int token);

  // One update by dt seconds of scaled time (the animation system calls this).
  void Advance(double dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Hook {
    int token;
    StateHook hook;
  };
  struct Clock {
    int state = -1;
    double time = 0;    // seconds into the state's clip
    bool fresh = true;  // nothing has played yet: an event at the current time still fires
  };

  bool EnsureBound();
  void Bind(std::shared_ptr<const AnimGraph> graph);
  Value* Param(NameId name, AnimParamType type, const char* what);
  void WarnOnce(NameId name, const std::string& text);
  bool AdvanceClock(Clock& clock, double dt);
  bool FireEvents(const Clock& clock, double from, double to);
  bool Dispatch(int eventIndex);
  int FindTransition(double prevNorm, double norm) const;
  bool Holds(const AnimTransition& t, double prevNorm, double norm) const;
  bool ExitTimePassed(const AnimTransition& t, double prevNorm, double norm) const;
  void StartTransition(int index);
  void ChangeState(Clock to);
  void FireHooks(int state, bool enter);
  double Normalized(const Clock& clock) const;
  bool Alive() const;

  std::shared_ptr<const AnimGraph> graph_;
  std::shared_ptr<const AnimGraph> codeGraph_;
  std::string boundPath_;
  bool pathBound_ = false;
  std::vector<Value> values_;
  Clock current_;
  Clock next_;
  int transition_ = -1;
  double transitionElapsed_ = 0;
  bool enterPending_ = false;
  uint32_t changes_ = 0;  // bumped on every change of state, so callbacks that change it end the update
  std::vector<std::unique_ptr<Hook>> hooks_;
  int nextHookToken_ = 1;
  int firingHooks_ = 0;
  std::vector<bool> eventWarned_;
  std::vector<NameId> warnedNames_;
};

}  // namespace eng
