/*
 * Checks Animator by playing small JSON graphs through engine frames and comparing the states,
 * parameters, hook calls and event calls that come out. The shared fixture owns one engine and one
 * trace; its builder puts a Receiver and an Animator on an object, events land in the trace
 * through the Receiver, and the frame runner turns the trace into one string to compare.
 * Parameterised suites reuse the fixture with one row of data per case. The tests on files build
 * their own engine, two of them with a temporary content folder set in the config beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimGraph.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/AnimationTypes.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "engine/loop/Engine.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace {
using namespace eng;

// Receives clip events and writes them into a shared trace.
class Receiver : public ComponentOf<Receiver> {
 public:
  // Borrowed, not owned: the vector belongs to the test. Null switches the recording off while the
  // methods stay callable, which the allocation test relies on.
  std::vector<std::string>* Trace = nullptr;
  // Goes in front of each noted name, so two receivers on one object can be told apart: with "2:"
  // a call of A is recorded as "2:A".
  std::string Tag;
  static void Describe(TypeBuilder<Receiver>& t) {
    t.Name("Receiver").Base<Component>();
    // Graph events name their target by these strings. A name that is not registered, such as
    // "Nobody" in a test below, finds no receiver and ends in a warning.
    t.Method("Start", &Receiver::Start);
    t.Method("A", &Receiver::A);
    t.Method("B", &Receiver::B);
    t.Method("X", &Receiver::X);
    t.Method("Y", &Receiver::Y);
    t.Method("Boom", &Receiver::Boom);
  }
  void Start() { Note("Start"); }
  void A() { Note("A"); }
  void B() { Note("B"); }
  void X() { Note("X"); }
  void Y() { Note("Y"); }
  // Fails before noting anything, so the trace holds no entry for it. The text must match what the
  // error test expects to see reported.
  void Boom() { RaiseError("boom"); }

 private:
  void Note(const std::string& what) {
    if (Trace) Trace->push_back(Tag + what);
  }
};

// Sets a trigger from inside one fixed step.
class FixedTrigger : public ComponentOf<FixedTrigger> {
 public:
  // Must be set before step AtStep arrives, since that step dereferences it.
  Ref<Animator> Target;
  // Counted from 1, because steps is raised before the comparison: with 3, the first two steps do
  // nothing and the third sets the trigger.
  int AtStep = 1;
  int steps = 0;
  static void Describe(TypeBuilder<FixedTrigger>& t) { t.Name("FixedTrigger").Base<Component>(); }
  // steps keeps growing past AtStep, so the equality holds on one step and the trigger is set a
  // single time.
  void OnFixedStep() override {
    if (++steps == AtStep) Target->SetTrigger("attack");
  }
};

// Parses the graph straight from text, with no file involved; the second argument takes the place
// of the path that a graph loaded from disk would have.
std::shared_ptr<const AnimGraph> Graph(const char* text) {
  return AnimGraph::FromJson(Json::parse(text), "test.json");
}

class AnimatorTest : public testing::Test {
 protected:
  // Runs before any test body, so the animation types are known by the time Make adds the first
  // Animator.
  AnimatorTest() { RegisterAnimationTypes(engine); }

  // The graph is set at once, so the returned animator is ready for its first frame. The object
  // stays with the engine, hence the reference. A test may call this more than once; all the
  // receivers then write to the same trace, in the order in which their events fire.
  Animator& Make(const char* graphJson, const std::string& name = "Creature") {
    SceneObject& obj = engine.CreateObject(name);
    Receiver& r = obj.Add<Receiver>();
    r.Trace = &trace;
    Animator& a = obj.Add<Animator>();
    a.SetGraph(Graph(graphJson));
    return a;
  }
  // Runs frames of dt seconds and returns the events of each frame, frames joined by '|'.
  std::string EventsPerFrame(const std::vector<double>& deltas) {
    std::string out;
    for (size_t i = 0; i < deltas.size(); ++i) {
      // Clearing first drops whatever was noted between frames, so each field holds the events of
      // its own frame.
      trace.clear();
      engine.RunFrame(deltas[i]);
      // The bar goes in even when a frame had no events, which keeps silent frames visible: "Start
      // A", nothing and "B" in three frames give "Start A||B".
      if (i) out += "|";
      for (size_t j = 0; j < trace.size(); ++j) out += (j ? " " : "") + trace[j];
    }
    return out;
  }

  Engine engine;
  std::vector<std::string> trace;
};

// Idle comes first and is where an animator starts, as no default state is named. Sleep has no way
// out that uses "attack", which lets a trigger stay pending there, and Attack returns to Idle by
// its exit time alone. The transitions have no duration, so a change of state is complete within
// the update that takes it.
constexpr const char* kAttackGraph = R"({
  "parameters": [{"name": "attack", "type": "trigger"}, {"name": "asleep", "type": "bool"}],
  "states": [{"name": "Idle", "loop": true}, {"name": "Attack", "duration": 0.5}, {"name": "Sleep", "loop": true}],
  "transitions": [{"from": "Idle", "to": "Attack", "conditions": ["attack"]},
                  {"from": "Sleep", "to": "Idle", "conditions": [{"param": "asleep", "op": "false"}]},
                  {"from": "Idle", "to": "Sleep", "conditions": ["asleep"]},
                  {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1}]
})";

TEST_F(AnimatorTest, TriggerSetInAFixedStepIsConsumedByTheSameFramesUpdate) {
  Animator& a = Make(kAttackGraph);
  auto& setter = a.Owner().Add<FixedTrigger>();
  setter.Target = &a;
  setter.AtStep = 3;
  // The count relies on a default frame running one fixed step: two frames leave the setter at
  // step 2, one short of AtStep.
  engine.RunFrames(2);
  EXPECT_TRUE(a.CurrentStateIs("Idle"));
  engine.RunFrame();  // third fixed step sets it, the animation phase of this frame consumes it
  EXPECT_TRUE(a.CurrentStateIs("Attack"));
  EXPECT_FALSE(a.IsTriggerSet("attack"));
}

TEST_F(AnimatorTest, TriggerLatchesUntilATransitionUsesItOrItIsReset) {
  Animator& a = Make(kAttackGraph);
  a.SetBool("asleep", true);
  engine.RunFrame();
  ASSERT_TRUE(a.CurrentStateIs("Sleep"));
  a.SetTrigger("attack");  // no transition from Sleep uses it
  // Ten frames show that a pending trigger does not expire with time.
  engine.RunFrames(10);
  EXPECT_TRUE(a.IsTriggerSet("attack"));
  a.SetBool("asleep", false);
  // Two frames, because one update takes one transition: the first goes from Sleep to Idle, the
  // second finds the trigger still set and goes on to Attack.
  engine.RunFrame();  // back to Idle
  engine.RunFrame();  // the latched trigger fires now
  EXPECT_TRUE(a.CurrentStateIs("Attack"));
  EXPECT_FALSE(a.IsTriggerSet("attack"));

  // Enough default frames to outlast the half second of Attack, whose one transition waits for the
  // exit time.
  engine.RunFrames(40);  // the attack ends by exit time
  ASSERT_TRUE(a.CurrentStateIs("Idle"));
  a.SetBool("asleep", true);
  engine.RunFrame();
  // The trigger is set and taken back while the animator is in Sleep, before a transition could
  // use it. Had it stayed latched, the frames below would have ended in Attack as in the first
  // half of the test.
  a.SetTrigger("attack");
  a.ResetTrigger("attack");
  a.SetBool("asleep", false);
  engine.RunFrames(3);
  EXPECT_TRUE(a.CurrentStateIs("Idle"));
}

struct ExitCase {
  const char* name;
  bool loop;
  // The state lasts one second in these cases, so the number reads the same in seconds and in
  // passes.
  float exitTime;
  int goBeforeFrame;  // "go" becomes true before this frame (1-based)
  int switchFrame;    // the frame whose update leaves "A"
};

class ExitTimeTest : public AnimatorTest, public testing::WithParamInterface<ExitCase> {};

// With steps of 0.25 s, the position after frame n is n / 4 of a pass. The flag alone must not
// open the transition; the exit time has to be reached as well.
TEST_P(ExitTimeTest, LeavesAtTheExitTime) {
  const ExitCase c = GetParam();
  std::string json = std::string(R"({"parameters": [{"name": "go", "type": "bool"}],
    "states": [{"name": "A", "duration": 1, "loop": )") +
                     (c.loop ? "true" : "false") + R"(}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "B", "conditions": ["go"], "hasExitTime": true, "exitTime": )" +
                     std::to_string(c.exitTime) + "}]}";
  Animator& a = Make(json.c_str());
  // Stays 0 if "B" is not reached within ten frames, which matches no case and so fails the test.
  int switched = 0;
  for (int frame = 1; frame <= 10 && !switched; ++frame) {
    // Set before the frame runs, so the update of this same frame already sees the flag.
    if (frame == c.goBeforeFrame) a.SetBool("go", true);
    engine.RunFrame(0.25);
    if (a.CurrentStateIs("B")) switched = frame;
  }
  EXPECT_EQ(switched, c.switchFrame);
}

// The one-shot at exit time 1 leaves in frame 4, as 4 * 0.25 = 1. A one-shot past its mark may
// leave at once: the flag comes before frame 5 and frame 5 switches. A loop has to meet the mark
// again: 0.5 went by in frame 2, so a flag set before frame 3 waits until 1.5, which is frame 6.
INSTANTIATE_TEST_SUITE_P(Cases, ExitTimeTest,
                         testing::Values(ExitCase{"OneShotAtItsEnd", false, 1.0f, 1, 4},
                                         ExitCase{"OneShotStaysOpenPastExitTime", false, 0.5f, 5, 5},
                                         ExitCase{"LoopAtTheMark", true, 0.5f, 1, 2},
                                         ExitCase{"LoopWaitsForTheNextPass", true, 0.5f, 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConditionCase {
  const char* name;
  // Pasted between the brackets of the "conditions" array, so it may hold several conditions
  // separated by commas, or a bare parameter name.
  const char* condition;
  float f;
  int n;
  bool b;
  bool fires;
};

class ConditionTest : public AnimatorTest, public testing::WithParamInterface<ConditionCase> {};

// The transition names no "from" and still has to leave "A". One frame is enough, because it has
// neither an exit time nor a duration.
TEST_P(ConditionTest, TransitionFiresOnlyWhenItsConditionHolds) {
  const ConditionCase c = GetParam();
  std::string json =
      std::string(R"({"parameters": [{"name": "f", "type": "float"}, {"name": "n", "type": "int"},
    {"name": "b", "type": "bool"}], "states": [{"name": "A", "loop": true}, {"name": "B", "loop": true}],
    "transitions": [{"to": "B", "conditions": [)") +
      c.condition + "]}]}";
  Animator& a = Make(json.c_str());
  // All three parameters are set in every case, so a condition that read the wrong one would show
  // up. IntNotEqual, for example, sets f to 3 and n to 2: a test of f against 3 would fire where
  // it must not.
  a.SetFloat("f", c.f);
  a.SetInteger("n", c.n);
  a.SetBool("b", c.b);
  engine.RunFrame();
  EXPECT_EQ(a.CurrentStateIs("B"), c.fires);
}

// The comparisons are strict: 0.5 is not greater than 0.5, while 0.6 is. Several conditions are
// joined by "and": with b true, n = 1 passes the "greater than 0" part and fires, whereas n = 0
// blocks the transition although b still holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionTest,
    testing::Values(
        ConditionCase{"FloatGreater", R"({"param": "f", "op": "greater", "value": 0.5})", 0.6f, 0, false,
                      true},
        ConditionCase{"FloatNotGreater", R"({"param": "f", "op": "greater", "value": 0.5})", 0.5f, 0, false,
                      false},
        ConditionCase{"FloatLess", R"({"param": "f", "op": "less", "value": -1})", -2, 0, false, true},
        ConditionCase{"FloatNotLess", R"({"param": "f", "op": "less", "value": -1})", 0, 0, false, false},
        ConditionCase{"IntEquals", R"({"param": "n", "op": "equals", "value": 3})", 3.4f, 3, false, true},
        ConditionCase{"IntNotEqual", R"({"param": "n", "op": "equals", "value": 3})", 3, 2, false, false},
        ConditionCase{"IntNotEquals", R"({"param": "n", "op": "notEquals", "value": 3})", 0, 4, false, true},
        ConditionCase{"BoolFalse", R"({"param": "b", "op": "false"})", 0, 0, false, true},
        ConditionCase{"BoolEqualsTrue", R"({"param": "b", "op": "equals", "value": true})", 0, 0, false,
                      false},
        ConditionCase{"AllMustHold", R"("b", {"param": "n", "op": "greater", "value": 0})", 0, 1, true, true},
        ConditionCase{"OneFails", R"("b", {"param": "n", "op": "greater", "value": 0})", 0, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is a bool and stays true, so the transition is open on every frame. Without the self
// option Hurt is entered once and the remaining three frames leave it alone; with the option each
// of the four frames enters it anew, giving 4.
TEST_F(AnimatorTest, AnyStateTransitionsSkipTheirOwnTargetUnlessAllowed) {
  for (bool toSelf : {false, true}) {
    std::string json = std::string(R"({"parameters": [{"name": "hit", "type": "bool"}],
      "states": [{"name": "Idle", "loop": true}, {"name": "Hurt", "loop": true}],
      "transitions": [{"from": "*", "to": "Hurt", "conditions": ["hit"], "canTransitionToSelf": )") +
                       (toSelf ? "true" : "false") + "}]}";
    Animator& a = Make(json.c_str());
    int enters = 0;
    // Added before the first frame, so the first entry is counted too. The hook is tied to Hurt,
    // which keeps the entry into Idle out of the count.
    a.AddStateHook(StateHook::ForState("Hurt", [&](Animator&, const AnimState&) { ++enters; }));
    a.SetBool("hit", true);
    engine.RunFrames(4);
    EXPECT_TRUE(a.CurrentStateIs("Hurt"));
    EXPECT_EQ(enters, toSelf ? 4 : 1);
  }
}

struct EventCase {
  const char* name;
  bool loop;
  // Multiplies the frame time: 10 * 0.26 s moves a one-second state on by 2.6 passes.
  float speed;
  std::vector<double> deltas;
  // In the format of EventsPerFrame: names separated by spaces, frames by bars.
  const char* expected;
};

class EventTest : public AnimatorTest, public testing::WithParamInterface<EventCase> {};

// The events are listed out of time order on purpose (0.75, 0, 0.25), so the expected "Start A B"
// can come only from sorting by "t", not from their order in the JSON.
TEST_P(EventTest, EachEventFiresOncePerPassInOrder) {
  const EventCase c = GetParam();
  std::string json = std::string(R"({"states": [{"name": "S", "duration": 1, "loop": )") +
                     (c.loop ? "true" : "false") + R"(}],
    "events": [{"state": "S", "t": 0.75, "call": "B"}, {"state": "S", "t": 0, "call": "Start"},
               {"state": "S", "t": 0.25, "call": "A"}]})";
  Animator& a = Make(json.c_str());
  a.Speed = c.speed;
  EXPECT_EQ(EventsPerFrame(c.deltas), c.expected);
}

// An event lying exactly at the end of a frame belongs to that frame and is not repeated in the
// next. In the first case frame 1 covers 0 to 0.25 and fires Start and A, frame 3 reaches 0.75 for
// B, and frame 4 lands on the wrap and fires Start once. In the second, 2.6 passes give two full
// rounds and then Start A; the next 0.2 crosses 0.75 and fires B. The one-shot is driven to 3
// passes but stops at its end, so its second frame is silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventTest,
    testing::Values(
        EventCase{
            "LoopWrapFiresTheStartEventOnce", true, 1, {0.25, 0.25, 0.25, 0.25, 0.25}, "Start A||B|Start|A"},
        EventCase{"BigDeltaCoversSeveralPasses", true, 10, {0.26, 0.02}, "Start A B Start A B Start A|B"},
        EventCase{"OneShotFiresEachOnceWhateverTheDelta", false, 10, {0.3, 0.3}, "Start A B|"}),
    [](const auto& info) { return std::string(info.param.name); });

// The position after each frame is about 0.3, 0.6, 0.93, 1.27 and 1.6, so the event at 0.5 is
// crossed in the second and the fifth frame. Each crossing calls both receivers, in the order in
// which they were added.
TEST_F(AnimatorTest, EventsReachEveryComponentWithTheMethodAndWarnOnceWithoutOne) {
  // Has to exist before the code that logs, because the assertions below read the entries it
  // collected.
  TestLog log;
  Animator& a = Make(R"({"states": [{"name": "S", "duration": 1, "loop": true}],
    "events": [{"state": "S", "t": 0.5, "call": "A"}, {"state": "S", "t": 0.6, "call": "Nobody"}]})");
  Receiver& second = a.Owner().Add<Receiver>();
  second.Trace = &trace;
  second.Tag = "2:";
  EXPECT_EQ(EventsPerFrame({0.3, 0.3, 1.0 / 3, 1.0 / 3, 1.0 / 3}), "|A 2:A|||A 2:A");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation event 'Nobody' has no receiver"));
}

// Boom and A belong to the same animator and are both due in one frame of 0.3 s, while B sits on a
// second object. A shows that the failure does not swallow later events of the same state, B that
// it does not stop the other animators.
TEST_F(AnimatorTest, AThrowingEventEndsOnlyThatCallAndIsReported) {
  TestLog log;
  std::vector<std::string> reported;
  engine.OnUnhandledError.Subscribe([&](const std::string& what) { reported.push_back(what); });
  Make(R"({"states": [{"name": "S", "duration": 1}],
    "events": [{"state": "S", "t": 0.1, "call": "Boom"}, {"state": "S", "t": 0.2, "call": "A"}]})");
  Make(R"({"states": [{"name": "S", "duration": 1}], "events": [{"state": "S", "t": 0.1, "call": "B"}]})",
       "Other");
  // Boom leaves no entry of its own; its text arrives through OnUnhandledError instead.
  EXPECT_EQ(EventsPerFrame({0.3}), "A B");
  EXPECT_EQ(reported, std::vector<std::string>{"boom"});
}

// The enemy pattern: a flag set by the wait state's hooks must agree with the state query at all times.
struct HookCase {
  const char* name;
  float duration;
  int completeFrame;  // frame (of 0.125 s) whose update completes the transition started in frame 1
};

class StateHookTest : public AnimatorTest, public testing::WithParamInterface<HookCase> {};

TEST_P(StateHookTest, ExitThenEnterWhenTheTransitionCompletesAgreeingWithTheCurrentState) {
  const HookCase c = GetParam();
  // "attackWait" is not a key the state needs in order to run: it is a flag put on the state,
  // which ForFlag below matches, so the hook is tied to the flag and not to the name "Wait".
  std::string json = R"({"parameters": [{"name": "attack", "type": "trigger"}],
    "states": [{"name": "Idle", "loop": true}, {"name": "Wait", "duration": 2, "attackWait": true}],
    "transitions": [{"from": "Idle", "to": "Wait", "conditions": ["attack"], "duration": )" +
                     std::to_string(c.duration) + "}]}";
  Animator& a = Make(json.c_str());
  bool waiting = false;
  std::vector<std::string> calls;
  // The enter hook asks the animator instead of just storing true. That makes the order visible:
  // if the hook ran before the current state had changed, waiting would stay false and the
  // comparison in the loop would fail.
  a.AddStateHook(StateHook::ForFlag(
      "attackWait", [&](Animator& an, const AnimState&) { waiting = an.CurrentStateIs("Wait"); },
      [&](Animator&, const AnimState&) { waiting = false; }));
  a.AddStateHook(
      StateHook::ForAll([&](Animator&, const AnimState& s) { calls.push_back("enter " + s.Name.Str()); },
                        [&](Animator&, const AnimState& s) { calls.push_back("exit " + s.Name.Str()); }));
  // The first frame enters the starting state and reports it to hooks added after the graph was
  // set. Clearing the list afterwards leaves just the calls made by the transition.
  engine.RunFrame(0.125);
  EXPECT_EQ(calls, std::vector<std::string>{"enter Idle"});
  calls.clear();

  a.SetTrigger("attack");
  for (int frame = 1; frame <= 4; ++frame) {
    engine.RunFrame(0.125);
    // Until the transition completes, the old state remains the current one, the new one shows up
    // as the next state, and no hook runs. On completion both hooks run in the same update, and
    // the count stays at 2 in the frames after it.
    const bool done = frame >= c.completeFrame;
    EXPECT_EQ(a.CurrentStateIs("Wait"), done) << "frame " << frame;
    EXPECT_EQ(waiting, a.CurrentStateIs("Wait")) << "frame " << frame;
    EXPECT_EQ(a.IsInTransition(), !done) << "frame " << frame;
    EXPECT_EQ(a.NextStateName(), done ? "" : "Wait") << "frame " << frame;
    EXPECT_EQ(a.CurrentStateName(), done ? "Wait" : "Idle") << "frame " << frame;
    EXPECT_EQ(calls.size(), done ? 2u : 0u) << "frame " << frame;
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"exit Idle", "enter Wait"}));
}

// The frame that starts a transition adds no time to it. With 0.25 s and frames of 0.125 s, frame
// 1 starts it and frames 2 and 3 supply the two halves, so it completes in frame 3. With length
// zero, start and completion fall into frame 1.
INSTANTIATE_TEST_SUITE_P(Cases, StateHookTest,
                         testing::Values(HookCase{"ZeroLength", 0, 1}, HookCase{"Timed", 0.25f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, PlayJumpsAtOnceAndCancelsARunningTransition) {
  Animator& a = Make(R"({"parameters": [{"name": "attack", "type": "trigger"}],
    "states": [{"name": "Idle", "loop": true}, {"name": "Wait", "duration": 2}, {"name": "Hurt"}],
    "transitions": [{"from": "Idle", "to": "Wait", "conditions": ["attack"], "duration": 0.5}]})");
  std::vector<std::string> calls;
  a.AddStateHook(
      StateHook::ForAll([&](Animator&, const AnimState& s) { calls.push_back("enter " + s.Name.Str()); },
                        [&](Animator&, const AnimState& s) { calls.push_back("exit " + s.Name.Str()); }));
  // Set before the first frame, so that one frame both enters Idle and starts the half-second
  // transition to Wait.
  a.SetTrigger("attack");
  engine.RunFrame();
  ASSERT_TRUE(a.IsInTransition());
  // Takes effect inside the call: the checks below run before another frame. Wait was not current
  // yet, so it gets neither an enter nor an exit, and the hooks see Idle left for Hurt directly.
  a.Play("Hurt");
  EXPECT_TRUE(a.CurrentStateIs("Hurt"));
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_EQ(calls, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Hurt"}));
  // Runs on past the half second that the cancelled transition would have needed.
  engine.RunFrames(60);
  EXPECT_TRUE(a.CurrentStateIs("Hurt"));  // the cancelled transition never completes
}

struct OffCase {
  const char* name;
  // Picks the switch: true deactivates the whole object, false disables just the component. Both
  // have to behave alike.
  bool deactivateObject;
};

class SwitchedOffTest : public AnimatorTest, public testing::WithParamInterface<OffCase> {};

TEST_P(SwitchedOffTest, NeitherAdvancesNorFiresNorTransitions) {
  Animator& a = Make(R"({"parameters": [{"name": "attack", "type": "trigger"}],
    "states": [{"name": "Idle", "duration": 1, "loop": true}, {"name": "Attack"}],
    "transitions": [{"from": "Idle", "to": "Attack", "conditions": ["attack"]}],
    "events": [{"state": "Idle", "t": 0.5, "call": "A"}]})");
  // Brings the state to 0.25 of its one-second pass, short of the event at 0.5.
  engine.RunFrame(0.25);
  auto off = [&](bool o) {
    if (GetParam().deactivateObject)
      a.Owner().SetActive(!o);
    else
      a.SetEnabled(!o);
  };
  off(true);
  // Parameters can still be written while the animator is off; the trigger is kept but not
  // consumed. The three frames below would otherwise have crossed 0.5 and taken the transition.
  a.SetTrigger("attack");
  EXPECT_EQ(EventsPerFrame({0.25, 0.25, 0.25}), "||");
  EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.25f);
  EXPECT_TRUE(a.CurrentStateIs("Idle"));
  EXPECT_TRUE(a.IsTriggerSet("attack"));
  off(false);
  // Without this the pending trigger would be free to move the animator to Attack. With it the
  // next frame simply goes from 0.25 to 0.5 and fires the event there.
  a.ResetTrigger("attack");
  EXPECT_EQ(EventsPerFrame({0.25}), "A");  // carries on from where it stood
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchedOffTest,
                         testing::Values(OffCase{"Disabled", false}, OffCase{"ObjectInactive", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// At half speed a frame of 0.25 s advances the one-second state by 0.125. At scale 0 frames still
// run, yet the position must not move.
TEST_F(AnimatorTest, TimeScaleDrivesTheAnimatorAndPauseFreezesIt) {
  Animator& a = Make(R"({"states": [{"name": "S", "duration": 1, "loop": true}]})");
  engine.SetTimeScale(0.5);
  engine.RunFrame(0.25);
  EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.125f);
  engine.SetTimeScale(0);
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.125f);
}

TEST_F(AnimatorTest, UpdatesAllocateNothingOnceWarm) {
  // Without the counting allocator the difference measured below would prove nothing, so the test
  // is skipped.
  if (!AllocationGuard::Installed()) GTEST_SKIP() << "no counting operator new";
  Animator& a = Make(R"({"parameters": [{"name": "hit", "type": "trigger"}, {"name": "v", "type": "float"}],
    "states": [{"name": "Run", "duration": 0.3, "loop": true}, {"name": "Hit", "duration": 0.2}],
    "transitions": [{"from": "Run", "to": "Hit", "conditions": ["hit", {"param": "v", "op": "greater", "value": 0}],
                     "duration": 0.05},
                    {"from": "Hit", "to": "Run", "hasExitTime": true, "exitTime": 1}],
    "events": [{"state": "Run", "t": 0.1, "call": "X"}, {"state": "Hit", "t": 0.1, "call": "Y"}]})");
  // Recording an event would grow the trace and could allocate, which would be counted against the
  // animator. The events are still called.
  a.Owner().Get<Receiver>()->Trace = nullptr;
  a.AddStateHook(StateHook::ForState("Hit", [](Animator&, const AnimState&) {}));
  a.SetFloat("v", 1);
  // Calls the system directly, so that the count covers the animation update and not the rest of
  // an engine frame.
  AnimationSystem& system = AnimationSystem::Of(engine);
  // Half a second of warm-up, longer than one 0.3 s pass of Run, so first-time allocations happen
  // before the count is taken.
  for (int i = 0; i < 30; ++i) system.Update(1.0 / 60);
  uint64_t before = AllocationGuard::Count();
  for (int i = 0; i < 600; ++i) {
    // A trigger every 20 updates, a third of a second, leaves room for the 0.05 s transition, the
    // 0.2 s of Hit and the way back. The 600 updates thus contain 30 rounds with transitions,
    // events and hook calls.
    if (i % 20 == 0) a.SetTrigger("hit");
    system.Update(1.0 / 60);
  }
  EXPECT_EQ(AllocationGuard::Count() - before, 0u);
}

TEST_F(AnimatorTest, ParametersOfAnotherTypeOrMissingWarnOnceAndReadDefaults) {
  TestLog log;
  Animator& a = Make(R"({"parameters": [{"name": "speed", "type": "float", "default": 1.5},
    {"name": "lives", "type": "int", "default": 3}, {"name": "awake", "type": "bool", "default": true}],
    "states": [{"name": "S"}]})");
  EXPECT_FLOAT_EQ(a.GetFloat("speed"), 1.5f);
  EXPECT_EQ(a.GetInteger("lives"), 3);
  EXPECT_TRUE(a.GetBool("awake"));
  // A write through the wrong type is dropped, so the default of 1.5 still stands afterwards. The
  // two writes to "speed" give one warning between them and the missing "nothing" gives the other,
  // hence a count of 2.
  a.SetInteger("speed", 7);
  a.SetInteger("speed", 8);
  a.SetFloat("nothing", 1);
  EXPECT_FLOAT_EQ(a.GetFloat("speed"), 1.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator parameter 'speed' is not a int"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator parameter 'nothing' does not exist"));
}

// The JSON holds seven separate mistakes among entries that are sound. Each must be reported on
// its own, and none may take down the rest of the graph.
TEST(AnimGraphFileTest, ProblemsAreLoggedWithTheFileAndTheRestStaysUsable) {
  quarn::test::SaveTempDir dir;
  std::filesystem::create_directories(dir.Path() / "anim");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the engine reads it.
  std::ofstream(dir.Path() / "anim/pig.json") << R"({
    "parameters": [{"name": "attack", "type": "trigger"}, {"name": "direction", "type": "vector"},
                   {"name": "asleep", "type": "bool", "default": 2}],
    "defaultState": "Run_Right",
    "states": [{"name": "Run_Right", "loop": true, "pose": {"legs": "swing"}},
               {"name": "Strike", "duration": "long", "attackWait": true}],
    "transitions": [{"from": "Run_Right", "to": "Strike", "conditions": ["attack"]},
                    {"from": "Run_Right", "to": "Flying", "conditions": ["attack"]},
                    {"from": "*", "to": "Run_Right", "conditions": [{"param": "direction", "op": "less", "value": 0}]},
                    {"from": "Strike", "to": "Run_Right", "conditions": [{"param": "asleep", "op": "greater", "value": 1}]}],
    "events": [{"state": "Hover", "t": 0.5, "call": "AttackEvent"}, {"state": "Strike", "t": 0.2, "call": "A"}]
  })";
  TestLog log;
  EngineConfig config;
  // Goes into the config before the engine is built from it; controller paths are then relative to
  // this folder.
  config.contentDir = dir.Path().string();
  Engine engine(config);
  RegisterAnimationTypes(engine);
  SceneObject& obj = engine.CreateObject("Pig");
  std::vector<std::string> trace;
  obj.Add<Receiver>().Trace = &trace;
  Animator& a = obj.Add<Animator>();
  a.Controller = "anim/pig.json";

  // Asking for the graph is enough to load it from the controller path; no frame has run yet.
  const AnimGraph* g = a.Graph();
  ASSERT_NE(g, nullptr);
  // Some mistakes follow from others: "direction" is dropped for its type, so the condition that
  // uses it then names an unknown parameter.
  for (const char* text :
       {"parameter 'direction' has no valid \"type\"", "parameter 'asleep' has a default",
        "state 'Strike': \"duration\" must be a number", "unknown state \"Flying\"",
        "unknown parameter 'direction'", "condition on 'asleep'", "unknown state \"Hover\""}) {
    bool found = false;
    for (const LogEntry& e : log.Entries())
      found = found || (e.level == LogLevel::Error && e.text.rfind("anim/pig.json: ", 0) == 0 &&
                        e.text.find(text) != std::string::npos);
    EXPECT_TRUE(found) << text;
  }
  EXPECT_EQ(g->Problems().size(), 7u);
  EXPECT_EQ(g->Transitions().size(), 1u);  // only the sound one is kept
  // Strike keeps its place and its flag although its duration was rejected.
  EXPECT_TRUE(g->States()[1].HasFlag("attackWait"));
  EXPECT_EQ(g->States()[0].Pose.at("legs"), "swing");

  a.SetTrigger("attack");
  engine.RunFrame(0.25);
  EXPECT_TRUE(a.CurrentStateIs("Strike"));
  // The event on Strike must have fired exactly once by the end of this frame, so the events that
  // remain work beside the rejected one.
  engine.RunFrame(0.25);
  EXPECT_EQ(trace, std::vector<std::string>{"A"});
  EXPECT_EQ(AnimGraph::Load(engine, "anim/pig.json").get(), g);  // parsed once per engine
}

TEST(AnimGraphFileTest, TemplatesBindTheirControllerAndEveryCopyStartsFresh) {
  quarn::test::SaveTempDir dir;
  std::filesystem::create_directories(dir.Path() / "anim");
  std::filesystem::create_directories(dir.Path() / "templates");
  std::ofstream(dir.Path() / "anim/pig.json") << kAttackGraph;
  std::ofstream(dir.Path() / "templates/Pig.json")
      << R"({"name": "Pig", "components": [{"type": "Animator", "controller": "anim/pig.json", "speed": 2}]})";
  EngineConfig config;
  config.contentDir = dir.Path().string();
  Engine engine(config);
  RegisterAnimationTypes(engine);
  SceneObject* tpl = engine.Assets().Template("templates/Pig.json");
  ASSERT_NE(tpl, nullptr);
  // The template is a pattern; the animator under test sits on an instance made from it and brings
  // along the speed and the controller path.
  Animator& first = *Instantiate(*tpl).Get<Animator>();
  EXPECT_FLOAT_EQ(first.Speed, 2.0f);
  first.SetTrigger("attack");
  engine.RunFrame();
  ASSERT_TRUE(first.CurrentStateIs("Attack"));
  first.SetBool("asleep", true);

  // Copied from an animator that is in Attack with "asleep" set. The graph is shared, but the
  // state and the parameter values are not carried over, and the copy reports Idle before it has
  // run a frame.
  Animator& copy = *Instantiate(first.Owner()).Get<Animator>();
  EXPECT_TRUE(copy.CurrentStateIs("Idle"));
  EXPECT_FALSE(copy.GetBool("asleep"));
  EXPECT_EQ(copy.Graph(), first.Graph());

  // A graph made in code goes with the copies too.
  SceneObject& built = engine.CreateObject("Built");
  // No controller path is set here from which a copy could find the graph again, so the graph
  // itself has to be handed on, as the equal pointers below confirm.
  built.Add<Animator>().SetGraph(AnimGraph::FromJson(Json::parse(kAttackGraph), "code"));
  Animator& builtCopy = *Instantiate(built).Get<Animator>();
  ASSERT_NE(builtCopy.Graph(), nullptr);
  EXPECT_EQ(builtCopy.Graph(), built.Get<Animator>()->Graph());
  EXPECT_TRUE(builtCopy.CurrentStateIs("Idle"));
}

TEST(AnimGraphFileTest, AMissingControllerIsLoggedOnceAndLeavesAnEmptyAnimator) {
  TestLog log;
  Engine engine;
  RegisterAnimationTypes(engine);
  Animator& a = engine.CreateObject("Ghost").Add<Animator>();
  a.Controller = "anim/none-such.json";
  engine.RunFrames(3);
  // With no graph there are no parameters or states, yet frames and calls must still be harmless:
  // the state name is empty and no state query matches.
  a.SetTrigger("attack");
  EXPECT_EQ(a.CurrentStateName(), "");
  EXPECT_FALSE(a.CurrentStateIs("Idle"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation controller could not be read: anim/none-such.json"));
}

}  // namespace
