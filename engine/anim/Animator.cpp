/*
 * Runs an animation graph for one object: it holds the parameter values and the clocks of the
 * current and next state, moves them each update, fires clip events and state hooks, and takes
 * transitions. The graph is bound lazily, so public calls first make sure it matches the code-made
 * graph or the controller path. Hooks and events run user code that may change the state, rebind
 * the graph or destroy the animator. A change counter is therefore compared after such calls, and
 * work based on the old state stops.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>
#include <exception>

#include "engine/anim/AnimGraph.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"

namespace eng {

namespace {
// The name getters return references, so they need a string that outlives the call when there is
// no state to name.
const std::string kNoName;

// Passes of a looping clip one update may cover; far beyond any capped frame delta.
constexpr double kMaxPassesPerUpdate = 100000;
}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Name("Animator").Base<Component>();
  t.Field("controller", &Animator::Controller);
  t.Field("speed", &Animator::Speed);
  t.Hidden("codeGraph", &Animator::codeGraph_);
}

void Animator::OnEnable() {
  AnimationSystem::Of(Owner().GetEngine()).Add(*this);
}

void Animator::OnDisable() {
  // Uses Find rather than Of, so that disabling a component never creates the animation system.
  if (auto* system = AnimationSystem::Find(Owner().GetEngine())) system->Remove(*this);
}

// ---------------------------------------------------------------- binding

void Animator::SetGraph(std::shared_ptr<const AnimGraph> graph) {
  codeGraph_ = std::move(graph);
  // Forgetting the path binding means that passing null makes EnsureBound load Controller again.
  // Passing the graph already bound changes nothing, and the current state runs on.
  pathBound_ = false;
  EnsureBound();
}

const AnimGraph* Animator::Graph() {
  EnsureBound();
  return graph_.get();
}

// The controller may be set after the component was added, so the graph is bound on first use.
bool Animator::EnsureBound() {
  // A graph made in code takes precedence over Controller for as long as it is set.
  if (codeGraph_) {
    if (graph_ != codeGraph_) Bind(codeGraph_);
  } else if (!pathBound_ || boundPath_ != Controller) {
    // The path is noted before loading, so a failed load is not tried again on every call; it is
    // tried when Controller changes.
    pathBound_ = true;
    boundPath_ = Controller;
    Bind(Controller.empty() ? nullptr : AnimGraph::Load(Owner().GetEngine(), Controller));
  }
  return graph_ != nullptr;
}

// Resets all that depends on the graph: clocks, parameter values, the running transition and the
// event warnings. State hooks are kept and apply to the new graph by name or flag.
void Animator::Bind(std::shared_ptr<const AnimGraph> graph) {
  graph_ = std::move(graph);
  values_.clear();
  eventWarned_.clear();
  current_ = Clock{};
  next_ = Clock{};
  transition_ = -1;
  enterPending_ = false;
  // Tells any hook or event loop further up the call stack that its state is out of date.
  ++changes_;
  if (!graph_) return;
  // values_ runs parallel to Params(), so an index stored in a condition fits both.
  for (const AnimParam& p : graph_->Params())
    values_.push_back({p.DefaultFloat, p.DefaultInt, p.DefaultBool});
  eventWarned_.assign(graph_->Events().size(), false);
  current_.state = graph_->DefaultState();
  enterPending_ = current_.state >= 0;  // its enter hooks run at the first update
}

// ---------------------------------------------------------------- parameters

void Animator::WarnOnce(NameId name, const std::string& text) {
  // Parameters and states share this list, so a name is warned about once whichever lookup failed
  // first.
  for (NameId n : warnedNames_)
    if (n == name) return;
  warnedNames_.push_back(name);
  Log::Warning(text, this);
}

// Shared by the typed setters and getters. It returns null after a warning for an unknown name or
// wrong type, and silently when there is no graph. The pointer goes into values_, so it must not
// be kept across a rebind.
Animator::Value* Animator::Param(NameId name, AnimParamType type, const char* what) {
  if (!EnsureBound()) return nullptr;
  int index = graph_->FindParam(name);
  if (index < 0) {
    WarnOnce(name, "Animator parameter '" + name.Str() + "' does not exist");
    return nullptr;
  }
  if (graph_->Params()[size_t(index)].Type != type) {
    WarnOnce(name, "Animator parameter '" + name.Str() + "' is not a " + what);
    return nullptr;
  }
  return &values_[size_t(index)];
}

void Animator::SetTrigger(NameId name) {
  // The trigger stays set until a transition that tests it starts or ResetTrigger is called, so it
  // can be set well before a state is ready to use it.
  if (Value* v = Param(name, AnimParamType::Trigger, "trigger")) v->b = true;
}
void Animator::ResetTrigger(NameId name) {
  if (Value* v = Param(name, AnimParamType::Trigger, "trigger")) v->b = false;
}
bool Animator::IsTriggerSet(NameId name) {
  Value* v = Param(name, AnimParamType::Trigger, "trigger");
  return v && v->b;
}
void Animator::SetBool(NameId name, bool value) {
  if (Value* v = Param(name, AnimParamType::Bool, "bool")) v->b = value;
}
bool Animator::GetBool(NameId name) {
  Value* v = Param(name, AnimParamType::Bool, "bool");
  return v && v->b;
}
void Animator::SetFloat(NameId name, float value) {
  if (Value* v = Param(name, AnimParamType::Float, "float")) v->f = value;
}
float Animator::GetFloat(NameId name) {
  Value* v = Param(name, AnimParamType::Float, "float");
  return v ? v->f : 0.0f;
}
void Animator::SetInteger(NameId name, int value) {
  if (Value* v = Param(name, AnimParamType::Int, "int")) v->i = value;
}
int Animator::GetInteger(NameId name) {
  Value* v = Param(name, AnimParamType::Int, "int");
  return v ? v->i : 0;
}
bool Animator::HasParameter(NameId name) {
  return EnsureBound() && graph_->FindParam(name) >= 0;
}

// ---------------------------------------------------------------- state queries

const AnimState* Animator::CurrentState() {
  // During a timed transition this is still the source state; the target takes over in
  // ChangeState.
  if (!EnsureBound() || current_.state < 0) return nullptr;
  return &graph_->States()[size_t(current_.state)];
}

bool Animator::CurrentStateIs(NameId name) {
  const AnimState* s = CurrentState();
  return s && s->Name == name;
}

const std::string& Animator::CurrentStateName() {
  const AnimState* s = CurrentState();
  return s ? s->Name.Str() : kNoName;
}

float Animator::NormalizedTime() {
  // Not wrapped for loops: 1.25 seconds into a 0.5 second clip gives 2.5, meaning two full passes
  // and a half.
  return CurrentState() ? float(Normalized(current_)) : 0.0f;
}

bool Animator::IsInTransition() {
  return EnsureBound() && transition_ >= 0;
}

const std::string& Animator::NextStateName() {
  if (!IsInTransition()) return kNoName;
  return graph_->States()[size_t(next_.state)].Name.Str();
}

double Animator::Normalized(const Clock& clock) const {
  float duration = graph_->States()[size_t(clock.state)].Duration;
  // A zero-length state cannot be divided by its duration, so it counts as 0 until its clock first
  // moves and as 1 afterwards. An exit time of 1 is thus reached on its first update.
  return duration > 0 ? clock.time / duration : (clock.time > 0 || !clock.fresh ? 1.0 : 0.0);
}

// ---------------------------------------------------------------- hooks

int Animator::AddStateHook(StateHook hook) {
  // Removed hooks are erased only when no callback is running, because FireHooks walks this vector
  // by index.
  if (firingHooks_ == 0) std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return h->token == 0; });
  int token = nextHookToken_++;
  hooks_.push_back(std::make_unique<Hook>(Hook{token, std::move(hook)}));
  return token;
}

void Animator::RemoveStateHook(int token) {
  for (auto& h : hooks_)
    if (h->token == token) h->token = 0;  // dropped at the next AddStateHook outside a callback
}

bool Animator::Alive() const {
  return !Dead();
}

void Animator::FireHooks(int state, bool enter) {
  const AnimState& s = graph_->States()[size_t(state)];
  // Taken before the first callback. If one calls Play or causes a rebind, the counter differs and
  // the remaining hooks are not told about a state that is no longer right.
  uint32_t changes = changes_;
  ++firingHooks_;
  // Indexed, and only the hooks present now: a callback may add or remove hooks (entries never move).
  for (size_t i = 0, n = hooks_.size(); i < n && Alive() && changes == changes_; ++i) {
    const Hook& entry = *hooks_[i];
    if (entry.token == 0) continue;
    const StateHook& h = entry.hook;
    // A state name takes precedence over a flag, and a hook with neither matches every state. With
    // only Flag "attackWait" set, it matches each state carrying that flag.
    bool matches = !h.State.Empty() ? h.State == s.Name : (h.Flag.Empty() || s.HasFlag(h.Flag));
    const StateHook::Callback& fn = enter ? h.OnEnter : h.OnExit;
    if (!matches || !fn) continue;
    // An exception is reported to the engine and the next hook still runs, so one failing callback
    // does not stop the state machine.
    try {
      fn(*this, s);
    } catch (const std::exception& e) {
      Owner().GetEngine().ReportUnhandled(e.what(), this);
    }
  }
  --firingHooks_;
}

// ---------------------------------------------------------------- the update

void Animator::Advance(double dt) {
  if (!ActiveAndEnabled() || !EnsureBound() || current_.state < 0) return;
  uint32_t changes = changes_;
  if (enterPending_) {
    // Cleared before the hooks run, so that a Play call inside them takes the normal path and
    // exits this state properly.
    enterPending_ = false;
    FireHooks(current_.state, true);
    if (!Alive() || changes != changes_) return;
  }
  double d = dt * double(Speed);
  // Taken before the clock moves, since a looping exit time is detected by the crossing between
  // the old and new positions.
  double prevNorm = Normalized(current_);
  if (!AdvanceClock(current_, d)) return;
  double norm = Normalized(current_);
  // While a transition runs, both clocks move and no other transition is looked for, so triggers
  // set meanwhile wait.
  if (transition_ >= 0) {
    if (!AdvanceClock(next_, d)) return;
    transitionElapsed_ += d;
    // next_ keeps the time it has gathered, so the target does not restart. With a duration of 0.1
    // and steps of 0.04, the elapsed time goes 0.04, 0.08, 0.12 and the switch comes on the third
    // step.
    if (transitionElapsed_ >= graph_->Transitions()[size_t(transition_)].Duration) ChangeState(next_);
    return;
  }
  int t = FindTransition(prevNorm, norm);
  if (t >= 0) StartTransition(t);
}

// Moves a state's clock and fires its events; false when a callback changed the state or killed us.
bool Animator::AdvanceClock(Clock& clock, double d) {
  const AnimState& s = graph_->States()[size_t(clock.state)];
  double from = clock.time;
  clock.time += d * double(s.Speed);
  bool fresh = clock.fresh;
  // Cleared before any event fires, so the start of the clip is included in one window only.
  clock.fresh = false;
  if (s.Events.empty()) return true;
  if (fresh) from = std::nextafter(from, -1.0);  // an event exactly at the start fires on entering
  return FireEvents(clock, from, clock.time);
}

bool Animator::FireEvents(const Clock& clock, double from, double to) {
  const AnimState& s = graph_->States()[size_t(clock.state)];
  const auto& events = graph_->Events();
  uint32_t changes = changes_;
  auto fire = [&](int e, double at) {
    // The window excludes its start and includes its end, so adjoining updates neither miss nor
    // repeat an event. An event outside it returns true, which means carry on.
    return at > from && at <= to ? Dispatch(e) && changes == changes_ : true;
  };
  if (!s.Loop || s.Duration <= 0) {
    for (int e : s.Events)
      if (!fire(e, events[size_t(e)].Time)) return false;
    return true;
  }
  double duration = s.Duration;
  // The lower limit of 0 matters on entry, when from lies just below zero and floor would give
  // pass -1.
  double first = std::floor(std::max(from, 0.0) / duration);
  double last = std::min(std::floor(to / duration), first + kMaxPassesPerUpdate);
  // Each pass shifts the event times by whole clip lengths. With duration 0.5, an event at 0.1 and
  // a window from 0.4 to 1.2, passes 0 to 2 give 0.1, 0.6 and 1.1, and the last two fire.
  for (double pass = first; pass <= last; ++pass)
    for (int e : s.Events)
      if (!fire(e, pass * duration + events[size_t(e)].Time)) return false;
  return true;
}

// Calls the event's method on every component of this object that has it.
bool Animator::Dispatch(int eventIndex) {
  const AnimEvent& event = graph_->Events()[size_t(eventIndex)];
  SceneObject& owner = Owner();
  bool received = false;
  // The size is read again on each round because a called method may add or remove components.
  for (size_t i = 0; i < owner.Components().size() && Alive(); ++i) {
    Component* c = owner.Components()[i].get();
    if (c->Dead()) continue;
    const MethodInfo* m = c->Type().FindMethod(event.Method);
    if (!m) continue;
    // Set before the call, so a method that throws still counts as a receiver.
    received = true;
    try {
      m->call(*c);
    } catch (const std::exception& e) {
      owner.GetEngine().ReportUnhandled(e.what(), c);
    }
  }
  if (!received && Alive() && !eventWarned_[size_t(eventIndex)]) {
    eventWarned_[size_t(eventIndex)] = true;
    Log::Warning("Animation event '" + event.Method + "' has no receiver", this);
  }
  return Alive();
}

int Animator::FindTransition(double prevNorm, double norm) const {
  const auto& all = graph_->Transitions();
  // Transitions from any state are tried first, then those from the current state. Within a pass
  // the first match in file order wins, so file order is the priority.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < all.size(); ++i) {
      const AnimTransition& t = all[i];
      bool any = t.From == AnimGraph::AnyState;
      if (pass == 0 ? !any : t.From != current_.state) continue;
      if (any && t.To == current_.state && !t.CanTransitionToSelf) continue;
      if (Holds(t, prevNorm, norm)) return int(i);
    }
  }
  return -1;
}

// All conditions must hold; with none and no exit time, the transition is taken at the first
// check. Triggers are only read here, so a transition that fails on another condition does not use
// them up.
bool Animator::Holds(const AnimTransition& t, double prevNorm, double norm) const {
  if (t.HasExitTime && !ExitTimePassed(t, prevNorm, norm)) return false;
  for (const AnimCondition& c : t.Conditions) {
    const Value& v = values_[size_t(c.Param)];
    bool isInt = graph_->Params()[size_t(c.Param)].Type == AnimParamType::Int;
    bool ok = false;
    switch (c.Op) {
      case AnimConditionOp::TriggerSet:
      case AnimConditionOp::IsTrue:
        ok = v.b;
        break;
      case AnimConditionOp::IsFalse:
        ok = !v.b;
        break;
      case AnimConditionOp::Greater:
        ok = isInt ? v.i > c.IntValue : v.f > c.Value;
        break;
      case AnimConditionOp::Less:
        ok = isInt ? v.i < c.IntValue : v.f < c.Value;
        break;
      case AnimConditionOp::Equals:
        ok = isInt ? v.i == c.IntValue : v.f == c.Value;
        break;
      case AnimConditionOp::NotEquals:
        ok = isInt ? v.i != c.IntValue : v.f != c.Value;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// A one-shot state stays past its exit time once reached; a looping state passes an exit time below 1
// once per loop, at the moment the clip crosses it.
bool Animator::ExitTimePassed(const AnimTransition& t, double prevNorm, double norm) const {
  const AnimState& s = graph_->States()[size_t(current_.state)];
  if (!s.Loop || t.ExitTime >= 1) return norm >= t.ExitTime;
  // Finds the latest crossing point not after norm. With an exit time of 0.75 and norm 2.1, 2.75
  // is too late, so the mark is 1.75: it counts if the last position was 1.7, but not if it was
  // 1.9.
  double mark = std::floor(norm) + t.ExitTime;
  if (mark > norm) mark -= 1;
  return mark > prevNorm && mark <= norm;
}

void Animator::StartTransition(int index) {
  const AnimTransition& t = graph_->Transitions()[size_t(index)];
  // Clears only the triggers this transition tests. It happens before any hook runs, so a trigger
  // set again inside a hook survives for the next transition.
  for (const AnimCondition& c : t.Conditions)
    if (c.Op == AnimConditionOp::TriggerSet) values_[size_t(c.Param)].b = false;
  Clock to{t.To, 0.0, true};
  if (t.Duration <= 0) return ChangeState(to);
  transition_ = index;
  transitionElapsed_ = 0;
  next_ = to;
}

// The target is passed by value because callers hand in next_, which a hook may overwrite while
// this runs.
void Animator::ChangeState(Clock to) {
  int from = current_.state;
  // The new state is in place before the exit hooks run, so CurrentState() inside an exit hook
  // already gives the target; the state being left is the hook's argument.
  current_ = to;
  transition_ = -1;
  uint32_t changes = ++changes_;
  FireHooks(from, false);
  // Skipped when an exit hook changed the state again, since that nested change has already run
  // its own enter hooks.
  if (Alive() && changes == changes_) FireHooks(current_.state, true);
}

void Animator::Play(NameId state, float normalizedTime) {
  if (!EnsureBound()) return;
  int index = graph_->FindState(state);
  if (index < 0) {
    WarnOnce(state, "Animator state '" + state.Str() + "' does not exist");
    return;
  }
  float duration = graph_->States()[size_t(index)].Duration;
  // Only a start at or before 0 is fresh. Starting a 2 second clip at 0.5 sets the time to 1.0,
  // and an event at exactly 1.0 does not fire.
  Clock to{index, double(normalizedTime) * duration, normalizedTime <= 0};
  if (enterPending_) {  // the first state was never entered, so it has nothing to exit
    enterPending_ = false;
    current_ = to;
    transition_ = -1;
    ++changes_;
    return FireHooks(index, true);
  }
  // Drops a running transition without entering its target. Playing the current state again also
  // runs its exit and enter hooks.
  ChangeState(to);
}

}  // namespace eng
