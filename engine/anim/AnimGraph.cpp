/*
 * Turns controller JSON into an immutable graph of parameters, states, transitions and events that
 * refer to one another by index. A nested reader walks the sections in a fixed order, because
 * later ones look names up among the entries already stored. Faulty input is logged and kept in
 * the graph's problem list while reading goes on, so one bad entry does not cost the rest. Loading
 * by path goes through the engine's animation system, which caches the result.
 */
#include "engine/anim/AnimGraph.hpp"

#include <algorithm>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace eng {

bool AnimState::HasFlag(NameId flag) const {
  return std::find(Flags.begin(), Flags.end(), flag) != Flags.end();
}

// Gives the position in states_, which transitions and events store in place of the name. The "not
// found" result of -1 has the same value as AnyState, so a caller must test it before storing it
// as a transition source.
int AnimGraph::FindState(NameId name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].Name == name) return int(i);
  return -1;
}

int AnimGraph::FindParam(NameId name) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].Name == name) return int(i);
  return -1;
}

// Reads one controller file into a graph, collecting every problem with the file name.
class AnimGraph::Reader {
 public:
  Reader(AnimGraph& graph) : g_(graph) {}

  // The order matters: the default state, transitions and events resolve state names against
  // states_, and conditions resolve against params_. Reading transitions earlier would make their
  // names unknown. A root that is not an object leaves the graph empty, with a default state of
  // -1.
  void Read(const Json& j) {
    if (!j.is_object()) return Problem("a controller must be a JSON object");
    ReadParams(j);
    ReadStates(j);
    ReadDefaultState(j);
    ReadTransitions(j);
    ReadEvents(j);
  }

 private:
  void Problem(const std::string& text) {
    g_.problems_.push_back(text);
    Log::Error(g_.file_ + ": " + text);
  }

  // Null means there is nothing to read, but only a wrong type is reported; an absent section is
  // legal. The pointer refers into j, so it is valid only while that document lives.
  const Json* Array(const Json& j, const char* key) {
    if (!j.contains(key)) return nullptr;
    if (j.at(key).is_array()) return &j.at(key);
    Problem(std::string("\"") + key + "\" must be an array");
    return nullptr;
  }

  // Leaves type untouched when the text matches no entry; the match is exact, including case.
  static bool TypeFromText(const std::string& text, AnimParamType& type) {
    static const std::pair<const char*, AnimParamType> names[] = {{"trigger", AnimParamType::Trigger},
                                                                  {"bool", AnimParamType::Bool},
                                                                  {"float", AnimParamType::Float},
                                                                  {"int", AnimParamType::Int}};
    for (auto& [name, value] : names)
      if (text == name) {
        type = value;
        return true;
      }
    return false;
  }

  void ReadParams(const Json& j) {
    const Json* list = Array(j, "parameters");
    if (!list) return;
    for (const Json& p : *list) {
      if (!p.is_object() || !p.contains("name") || !p.at("name").is_string()) {
        Problem("a parameter needs a \"name\"");
        continue;
      }
      AnimParam param;
      param.Name = p.at("name").get<std::string>();
      const std::string& name = param.Name.Str();
      // The parameter is checked before it is stored, so the first declaration wins and names in
      // params_ stay unique.
      if (g_.FindParam(param.Name) >= 0) {
        Problem("parameter '" + name + "' is declared twice");
        continue;
      }
      if (!p.contains("type") || !p.at("type").is_string() ||
          !TypeFromText(p.at("type").get<std::string>(), param.Type)) {
        Problem("parameter '" + name + "' has no valid \"type\" (trigger, bool, float or int)");
        continue;
      }
      // A default of the wrong type is reported, yet the parameter is still stored with its zero
      // or false value, so conditions that name it keep resolving.
      if (p.contains("default")) ReadDefault(param, p.at("default"));
      g_.params_.push_back(param);
    }
  }

  void ReadDefault(AnimParam& param, const Json& d) {
    bool ok = false;
    switch (param.Type) {
      case AnimParamType::Trigger:
      case AnimParamType::Bool:
        // The assignment inside the test is intended: ok records whether the JSON type fits, and
        // the value is read only then, since get would throw on a mismatch.
        if ((ok = d.is_boolean())) param.DefaultBool = d.get<bool>();
        break;
      case AnimParamType::Float:
        if ((ok = d.is_number())) param.DefaultFloat = d.get<float>();
        break;
      case AnimParamType::Int:
        // Stricter than the float case: 2 is accepted but 2.0 is refused, while a float parameter
        // takes either.
        if ((ok = d.is_number_integer())) param.DefaultInt = d.get<int>();
        break;
    }
    if (!ok) Problem("parameter '" + param.Name.Str() + "' has a default of the wrong type");
  }

  void ReadStates(const Json& j) {
    const Json* list = Array(j, "states");
    if (!list) return;
    for (const Json& s : *list) {
      if (!s.is_object() || !s.contains("name") || !s.at("name").is_string()) {
        Problem("a state needs a \"name\"");
        continue;
      }
      AnimState state;
      state.Name = s.at("name").get<std::string>();
      if (g_.FindState(state.Name) >= 0) {
        Problem("state '" + state.Name.Str() + "' is declared twice");
        continue;
      }
      // Fields are applied one by one onto the defaults of AnimState. A bad field is reported and
      // skipped, and the state is stored all the same.
      for (auto it = s.begin(); it != s.end(); ++it) ReadStateField(state, it.key(), it.value());
      g_.states_.push_back(std::move(state));
    }
  }

  void ReadStateField(AnimState& state, const std::string& key, const Json& v) {
    const std::string where = "state '" + state.Name.Str() + "': ";
    if (key == "name") return;
    if (key == "pose") {
      // Stored unexamined, whatever its JSON type. This test has to come before the boolean
      // fallback, or a pose of true would turn into a flag.
      state.Pose = v;
    } else if (key == "duration" || key == "speed") {
      if (!v.is_number() || v.get<float>() < 0)
        return Problem(where + "\"" + key + "\" must be a number >= 0");
      (key == "duration" ? state.Duration : state.Speed) = v.get<float>();
    } else if (key == "loop") {
      if (!v.is_boolean()) return Problem(where + "\"loop\" must be true or false");
      state.Loop = v.get<bool>();
    } else if (key == "flags") {
      if (!v.is_array()) return Problem(where + "\"flags\" must be an array of names");
      for (const Json& f : v)
        if (f.is_string())
          state.Flags.emplace_back(f.get<std::string>());
        else
          Problem(where + "\"flags\" must be an array of names");
    } else if (v.is_boolean()) {
      // Any boolean key not handled above lands here. False is accepted without a message and adds
      // nothing, so HasFlag treats it like a missing key.
      if (v.get<bool>()) state.Flags.emplace_back(key);  // "attackWait": true
    } else {
      Problem(where + "unknown field \"" + key + "\"");
    }
  }

  void ReadDefaultState(const Json& j) {
    // The fallback is set first, so an unknown "defaultState" is reported but still leaves the
    // first state in charge. With no states the index is -1, which the animator takes as nothing
    // to run.
    g_.defaultState_ = g_.states_.empty() ? -1 : 0;
    if (!j.contains("defaultState")) return;
    const Json& d = j.at("defaultState");
    int index = d.is_string() ? g_.FindState(d.get<std::string>()) : -1;
    if (index < 0)
      Problem("unknown default state " + d.dump());
    else
      g_.defaultState_ = index;
  }

  // A state reference: "*" or a missing key is any state (where allowed); -2 when it names nothing.
  int StateRef(const Json& t, const char* key, bool anyAllowed) {
    // A missing source means any state, but a missing target is an error. Failure is -2 because -1
    // is already taken by AnyState; returning -1 would turn a misspelt source into a transition
    // from everywhere.
    if (!t.contains(key)) {
      if (!anyAllowed) Problem(std::string("a transition needs \"") + key + "\"");
      return anyAllowed ? AnimGraph::AnyState : -2;
    }
    const Json& v = t.at(key);
    // Tested before the name lookup, so "*" as a source is the wildcard even if a state has that
    // name.
    if (anyAllowed && v == "*") return AnimGraph::AnyState;
    int index = v.is_string() ? g_.FindState(v.get<std::string>()) : -1;
    if (index < 0) {
      Problem("unknown state " + v.dump() + " in a transition");
      return -2;
    }
    return index;
  }

  void ReadTransitions(const Json& j) {
    const Json* list = Array(j, "transitions");
    if (!list) return;
    for (const Json& t : *list) {
      if (!t.is_object()) {
        Problem("a transition must be an object");
        continue;
      }
      AnimTransition tr;
      tr.From = StateRef(t, "from", true);
      tr.To = StateRef(t, "to", false);
      bool ok = tr.From != -2 && tr.To != -2;
      // Each reader is called on the left of && so that it runs even when ok is already false.
      // With the operands swapped, the first fault would hide the later ones from the problem
      // list.
      ok = ReadNumber(t, "exitTime", tr.ExitTime) && ok;
      ok = ReadNumber(t, "duration", tr.Duration) && ok;
      ok = ReadBool(t, "hasExitTime", tr.HasExitTime) && ok;
      ok = ReadBool(t, "canTransitionToSelf", tr.CanTransitionToSelf) && ok;
      if (t.contains("conditions")) {
        if (!t.at("conditions").is_array()) {
          Problem("\"conditions\" must be an array");
          ok = false;
        } else {
          for (const Json& c : t.at("conditions")) ok = ReadCondition(c, tr) && ok;
        }
      }
      // A transition with a broken part is dropped whole: firing it on fewer conditions would be wrong.
      if (ok) g_.transitions_.push_back(std::move(tr));
    }
  }

  // A missing key counts as success and leaves out at the default set in AnimTransition, for
  // example an exit time of 1. False is returned only for a value that is present but unusable.
  bool ReadNumber(const Json& t, const char* key, float& out) {
    if (!t.contains(key)) return true;
    if (!t.at(key).is_number() || t.at(key).get<float>() < 0) {
      Problem(std::string("\"") + key + "\" must be a number >= 0");
      return false;
    }
    out = t.at(key).get<float>();
    return true;
  }

  bool ReadBool(const Json& t, const char* key, bool& out) {
    if (!t.contains(key)) return true;
    if (!t.at(key).is_boolean()) {
      Problem(std::string("\"") + key + "\" must be true or false");
      return false;
    }
    out = t.at(key).get<bool>();
    return true;
  }

  // Accepts the short form "attack" and the object form with "param", "op" and "value". The
  // condition is added to the transition only after its parameter, operator and value have all
  // been checked.
  bool ReadCondition(const Json& c, AnimTransition& tr) {
    const Json* paramName =
        c.is_string() ? &c : (c.is_object() && c.contains("param") ? &c.at("param") : nullptr);
    if (!paramName || !paramName->is_string()) {
      Problem("a condition needs a parameter name");
      return false;
    }
    AnimCondition cond;
    // The index is kept rather than the name; the animator uses the same index for its own value
    // array, so params_ must keep its order once conditions exist.
    cond.Param = g_.FindParam(paramName->get<std::string>());
    if (cond.Param < 0) {
      Problem("unknown parameter '" + paramName->get<std::string>() + "' in a condition");
      return false;
    }
    const AnimParam& p = g_.params_[size_t(cond.Param)];
    // A short-form condition gets an empty operator, which OpFor reads as "set" for a trigger and
    // "true" for a bool, and refuses for numbers.
    std::string op =
        c.is_object() && c.contains("op") && c.at("op").is_string() ? c.at("op").get<std::string>() : "";
    // Without a "value" this is JSON null, which fails the type tests in OpFor, so a numeric
    // comparison cannot slip through with an implied zero.
    const Json value = c.is_object() && c.contains("value") ? c.at("value") : Json();
    if (!OpFor(p, op, value, cond)) {
      Problem("condition on '" + p.Name.Str() + "' has an operator or value that does not fit its type");
      return false;
    }
    tr.Conditions.push_back(cond);
    return true;
  }

  // Picks the operator by the parameter's type and returns false when the pair does not fit. For a
  // float "speed" with "less" and 0.1, cond ends with Op Less, Value 0.1 and IntValue 0.
  static bool OpFor(const AnimParam& p, const std::string& op, const Json& value, AnimCondition& cond) {
    switch (p.Type) {
      case AnimParamType::Trigger:
        cond.Op = AnimConditionOp::TriggerSet;
        return op.empty() || op == "set";
      case AnimParamType::Bool:
        if (op.empty() || op == "true") {
          cond.Op = AnimConditionOp::IsTrue;
        } else if (op == "false") {
          cond.Op = AnimConditionOp::IsFalse;
        } else if (op == "equals" && value.is_boolean()) {
          // "equals" on a bool is folded into IsTrue or IsFalse, so the animator needs no separate
          // boolean comparison.
          cond.Op = value.get<bool>() ? AnimConditionOp::IsTrue : AnimConditionOp::IsFalse;
        } else {
          return false;
        }
        return true;
      case AnimParamType::Float:
      case AnimParamType::Int:
        if (!value.is_number() || (p.Type == AnimParamType::Int && !value.is_number_integer())) return false;
        cond.Value = value.get<float>();
        // Integers keep an exact copy beside the float, because a float cannot hold every large
        // int. An int condition with value 3 gets Value 3.0 and IntValue 3, and the animator
        // compares the latter.
        cond.IntValue = p.Type == AnimParamType::Int ? value.get<int>() : 0;
        return NumericOp(op, cond.Op);
    }
    return false;
  }

  static bool NumericOp(const std::string& op, AnimConditionOp& out) {
    if (op == "greater")
      out = AnimConditionOp::Greater;
    else if (op == "less")
      out = AnimConditionOp::Less;
    else if (op == "equals")
      out = AnimConditionOp::Equals;
    else if (op == "notEquals")
      out = AnimConditionOp::NotEquals;
    else
      return false;
    return true;
  }

  void ReadEvents(const Json& j) {
    const Json* list = Array(j, "events");
    if (!list) return;
    for (const Json& e : *list) {
      // The tests short-circuit from left to right, so each at and get runs only after the
      // presence and type it relies on are known.
      if (!e.is_object() || !e.contains("call") || !e.at("call").is_string() ||
          e.at("call").get<std::string>().empty() || !e.contains("t") || !e.at("t").is_number() ||
          e.at("t").get<float>() < 0) {
        Problem("an event needs \"state\", a time \"t\" >= 0 and a method name \"call\"");
        continue;
      }
      int state = e.contains("state") && e.at("state").is_string()
                      ? g_.FindState(e.at("state").get<std::string>())
                      : -1;
      if (state < 0) {
        Problem("unknown state " + (e.contains("state") ? e.at("state").dump() : std::string("(none)")) +
                " in an event");
        continue;
      }
      g_.events_.push_back({state, e.at("t").get<float>(), e.at("call").get<std::string>()});
    }
    // Runs once all events are stored, since the sort compares times through their final indices
    // in events_.
    SortEventsIntoStates();
  }

  // Each state receives indices, not copies, so an event keeps one identity across the graph. The
  // stable sort keeps file order for equal times: for one state with times 0.5, 0.25 and 0.5,
  // indices 0, 1, 2 become 1, 0, 2.
  void SortEventsIntoStates() {
    for (size_t i = 0; i < g_.events_.size(); ++i)
      g_.states_[size_t(g_.events_[i].State)].Events.push_back(int(i));
    for (AnimState& s : g_.states_)
      std::stable_sort(s.Events.begin(), s.Events.end(),
                       [&](int a, int b) { return g_.events_[size_t(a)].Time < g_.events_[size_t(b)].Time; });
  }

  AnimGraph& g_;
};

// The result is never null, even for unusable JSON; callers that care must look at Problems(). The
// graph becomes const on return, which lets animators share it.
std::shared_ptr<const AnimGraph> AnimGraph::FromJson(const Json& json, const std::string& file) {
  auto graph = std::make_shared<AnimGraph>();
  graph->file_ = file;
  Reader(*graph).Read(json);
  return graph;
}

std::shared_ptr<const AnimGraph> AnimGraph::Load(Engine& engine, const std::string& path) {
  return AnimationSystem::Of(engine).Graph(path);
}

}  // namespace eng
