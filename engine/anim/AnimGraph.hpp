#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/base/NameId.hpp"
#include "engine/object/TypeInfo.hpp"

namespace eng {

class Engine;

enum class AnimParamType { Trigger, Bool, Float, Int };

struct AnimParam {
  NameId Name;
  AnimParamType Type = AnimParamType::Trigger;
  float DefaultFloat = 0;
  int DefaultInt = 0;
  bool DefaultBool = false;
};

enum class AnimConditionOp { TriggerSet, IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

struct AnimCondition {
  int Param = -1;
  AnimConditionOp Op = AnimConditionOp::TriggerSet;
  float Value = 0;   // float parameters
  int IntValue = 0;  // int parameters
};

// A clip event: calls Method by name on the animated object when the state's time passes Time.
struct AnimEvent {
  int State = -1;
  float Time = 0;  // seconds into the state's clip
  std::string Method;
};

struct AnimState {
  NameId Name;
  float Duration = 1;  // clip length in seconds
  float Speed = 1;
  bool Loop = false;
  std::vector<NameId> Flags;  // free markers hooks can attach to ("attackWait")
  Json Pose;                  // procedural pose data for presentation; the state machine ignores it
  std::vector<int> Events;    // indices into AnimGraph::Events(), in time order

  bool HasFlag(NameId flag) const;
};

struct AnimTransition {
  int From = -1;  // AnimGraph::AnyState for "from any state"
  int To = -1;
  std::vector<AnimCondition> Conditions;
  bool HasExitTime = false;
  float ExitTime = 1;                // normalised time of the source state
  float Duration = 0;                // seconds; 0 switches at once
  bool CanTransitionToSelf = false;  // only for transitions from any state
};

// A layer-0 animation state machine described by JSON (anim/*.json):
//   { "parameters": [ {"name": "attack", "type": "trigger"}, {"name": "speed", "type": "float", "default": 1}
//   ],
//     "defaultState": "Idle",                       (optional; the first state otherwise)
//     "states": [ {"name": "Idle", "duration": 1.0, "speed": 1, "loop": true, "pose": {...}},
//                 {"name": "Wait", "duration": 0.5, "attackWait": true} ],   (other true bools are flags)
//     "transitions": [ {"from": "Idle", "to": "Wait", "conditions": ["attack"], "duration": 0.1},
//                      {"from": "*", "to": "Idle", "conditions": [{"param": "speed", "op": "less", "value":
//                      0.1}]},
//                      {"from": "Wait", "to": "Idle", "hasExitTime": true, "exitTime": 1} ],
//     "events": [ {"state": "Wait", "t": 0.25, "call": "AttackEvent"} ] }
// A missing "from" or "*" means any state. Condition ops: "set" (triggers), "true", "false", "greater",
// "less", "equals", "notEquals"; a bare name is "set" for a trigger and "true" for a bool.
// Problems are logged as errors naming the file; whatever is sound stays usable.
class AnimGraph {
 public:
  static constexpr int AnyState = -1;

  static std::shared_ptr<const AnimGraph> FromJson(const Json& json, const std::string& file);
  // The graph of a content file, parsed once per engine; null (logged) when the file cannot be read.
  static std::shared_ptr<const AnimGraph> Load(Engine& engine, const std::string& path);

  const std::string& File() const { return file_; }
  const std::vector<AnimParam>& Params() const { return params_; }
  const std::vector<AnimState>& States() const { return states_; }
  const std::vector<AnimTransition>& Transitions() const { return transitions_; }
  const std::vector<AnimEvent>& Events() const { return events_; }
  int DefaultState() const { return defaultState_; }  // -1 when there are no states
  int FindState(NameId name) const;
  int FindParam(NameId name) const;
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  class Reader;

  std::string file_;
  std::vector<AnimParam> params_;
  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::vector<AnimEvent> events_;
  int defaultState_ = -1;
  std::vector<std::string> problems_;
};

// A graph made in code travels with Instantiate (copies share it); content cannot name one.
template <>
struct FieldTraits<std::shared_ptr<const AnimGraph>> {
  static void Copy(std::shared_ptr<const AnimGraph>& d, const std::shared_ptr<const AnimGraph>& s,
                   const CloneMap&) {
    d = s;
  }
  static void Load(std::shared_ptr<const AnimGraph>&, FieldValue, LoadContext& ctx) {
    ctx.Problem("a graph made in code cannot be loaded");
  }
  static void Save(const std::shared_ptr<const AnimGraph>& g, FieldOut out) {
    if (g)
      out.Set(g->File());
    else
      out.SetNull();
  }
};

}  // namespace eng
