/*
 * Checks the engine's object model by running small scenes and comparing what happens with exact
 * expectations. In the lifecycle tests, recorder components append words such as "root.Create" to
 * a Trace, and the joined text pins which hooks ran and in what order. Hooks fire from Add,
 * SetActive, SetEnabled and Destroy as well as from RunFrame, so the tests clear the trace after
 * set-up when only later words matter. The hierarchy tests check placement, lookup and layers
 * directly, without a trace.
 */
#include <gtest/gtest.h>

#include "engine/assets/Cloner.hpp"
#include "engine/loop/Engine.hpp"
#include "tests/helpers/Trace.hpp"

namespace {
using namespace eng;
using testing_support::PhaseRecorder;
using testing_support::Recorder;
using testing_support::Trace;

// The static sink is set before Add because on an active object Create and Enable already run
// inside Add. The sink is shared by the whole program, so the latest call decides where it points.
Recorder& AddRecorder(SceneObject& o, Trace& t, std::string tag) {
  Trace::sink = &t;
  auto& r = o.Add<Recorder>(std::move(tag));
  return r;
}

TEST(Lifecycle, InactiveTemplateCopiedThenActivatedRunsCreateEnableStartInOrder) {
  Trace t;
  Engine e;
  SceneObject& tpl = e.CreateObject("Tpl");
  // Switched off before the recorders are added; on an active object Add would run Create and
  // Enable at once and the trace would not stay empty.
  tpl.SetActive(false);
  SceneObject& child = e.CreateObject("Child", &tpl);
  AddRecorder(tpl, t, "root");
  AddRecorder(child, t, "child");
  EXPECT_EQ(t.Joined(), "");  // nothing on the inactive template itself

  SceneObject& copy = Instantiate(tpl);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(t.Joined(), "");  // the copy stays asleep too
  // Waking the copy finishes Create and Enable on the parent before the child gets its Create.
  // Start is held back until the next frame.
  copy.SetActive(true);
  EXPECT_EQ(t.Joined(), "root.Create root.Enable child.Create child.Enable");
  e.RunFrame();
  EXPECT_EQ(t.Joined(), "root.Create root.Enable child.Create child.Enable root.Start child.Start");
}

TEST(Lifecycle, ParentDeactivationCascadesAndReenableSkipsStart) {
  Trace t;
  Engine e;
  SceneObject& a = e.CreateObject("A");
  SceneObject& b = e.CreateObject("B", &a);
  SceneObject& c = e.CreateObject("C", &b);
  AddRecorder(a, t, "a");
  AddRecorder(c, t, "c");
  e.RunFrame();
  t.Clear();
  a.SetActive(false);
  EXPECT_EQ(t.Joined(), "a.Disable c.Disable");
  EXPECT_FALSE(c.ActiveInTree());
  EXPECT_TRUE(c.ActiveSelf());
  t.Clear();
  // b has no recorder, so switching it adds no word itself. It is switched while a is still off,
  // so that a's return has to stop at b and leave c asleep.
  b.SetActive(false);
  a.SetActive(true);
  EXPECT_EQ(t.Joined(), "a.Enable");  // c stays off under the inactive b
  b.SetActive(true);
  // The frame is needed to show that Start does not run twice: a second a.Start or c.Start would
  // appear in this pass.
  e.RunFrame();
  EXPECT_EQ(t.Joined(), "a.Enable c.Enable");
}

TEST(Lifecycle, DisabledComponentStillGetsCreateButNotEnable) {
  Trace t;
  Engine e;
  SceneObject& tpl = e.CreateObject("T");
  tpl.SetActive(false);
  // The recorder is disabled while its object is still asleep, and the copy takes over that flag,
  // so waking the copy gives Create without Enable.
  AddRecorder(tpl, t, "r").SetEnabled(false);
  SceneObject& copy = Instantiate(tpl);
  copy.SetActive(true);
  EXPECT_EQ(t.Joined(), "r.Create");
  copy.Get<Recorder>()->SetEnabled(true);
  EXPECT_EQ(t.Joined(), "r.Create r.Enable");
}

TEST(Lifecycle, AddAtRunTimeGetsCreateAndEnableAtOnceAndStartBeforeItsNextHook) {
  Trace t;
  Engine e;
  SceneObject& o = e.CreateObject("o");
  e.RunFrame();
  AddRecorder(o, t, "late");
  EXPECT_EQ(t.Joined(), "late.Create late.Enable");
  auto& p = o.Add<PhaseRecorder>();
  p.trace = &t;
  p.tag = "p";
  // The pending Start of "late" comes before the frame's first fixed hook; then the phases follow
  // as Fixed, Frame, Late.
  e.RunFrame();
  EXPECT_EQ(t.Joined(), "late.Create late.Enable late.Start p.Fixed p.Frame p.Late");
}

// Destroys its victim from inside a fixed step. "killed" is written after Destroy returns, so the
// victim's Disable and Destroy words standing before it show that those hooks run within the call.
class Killer : public ComponentOf<Killer> {
 public:
  Trace* trace = nullptr;
  SceneObject* victim = nullptr;
  void OnFixedStep() override {
    if (victim) {
      victim->GetEngine().Destroy(*victim);
      trace->Add("killed");
      // Cleared so that a later step does not reach for an object that is already destroyed.
      victim = nullptr;
    }
  }
  static void Describe(TypeBuilder<Killer>& t) { t.Name("Killer").Base<Component>(); }
};

TEST(Lifecycle, DestroyDuringFixedIterationSkipsTheVictimAndFreesAtFrameEnd) {
  Trace t;
  Engine e;
  SceneObject& k = e.CreateObject("k");
  SceneObject& v = e.CreateObject("victim");
  // The killer's object is created before the victim, so its fixed hook comes first and the
  // victim's own fixed hook is still due when the object dies.
  auto& killer = k.Add<Killer>();
  killer.trace = &t;
  killer.victim = &v;
  auto& p = v.Add<PhaseRecorder>();
  p.trace = &t;
  p.tag = "victim";
  AddRecorder(v, t, "v");
  Ref<SceneObject> ref(&v);
  t.Clear();
  e.RunFrame();
  // The victim never gets a hook after its death, in this step or later ones.
  EXPECT_EQ(t.Joined(), "v.Start v.Disable v.Destroy killed");
  EXPECT_FALSE(ref);
  EXPECT_EQ(e.Find("victim"), nullptr);
}

// In its frame hook, switches one object off and another back on.
class Switcher : public ComponentOf<Switcher> {
 public:
  SceneObject* off = nullptr;
  SceneObject* on = nullptr;
  void OnFrame() override {
    // Neither pointer is cleared, so the switches are repeated in every frame until the test sets
    // new ones.
    if (off) off->SetActive(false);
    if (on) on->SetActive(true);
  }
  static void Describe(TypeBuilder<Switcher>& t) { t.Name("Switcher").Base<Component>(); }
};

// The frame loop walks only the hooked components that could run; one switched on or off by an
// earlier hook of the same pass is still seen as it is at its turn.
TEST(Lifecycle, AHookSwitchingLaterComponentsOnOrOffIsSeenInTheSamePass) {
  Trace t;
  Engine e;
  auto& sw = e.CreateObject("switcher").Add<Switcher>();  // first in the frame pass
  std::vector<SceneObject*> objects;
  for (const char* name : {"a", "b", "c", "d"}) {
    SceneObject& o = e.CreateObject(name);
    auto& p = o.Add<PhaseRecorder>();
    p.trace = &t;
    p.tag = name;
    objects.push_back(&o);
  }
  e.RunFrame();  // all start
  // c and d have already started, so waking them later needs no Start and they can join a pass
  // that is under way.
  objects[2]->SetActive(false);
  objects[3]->SetActive(false);
  e.RunFrame();
  t.Clear();
  // The fixed step precedes the frame hooks, so b still gets Fixed but loses Frame and Late, while
  // c misses Fixed and gets the other two.
  sw.off = objects[1];
  sw.on = objects[2];  // started before: it runs at its turn in this very pass
  e.RunFrame();
  EXPECT_EQ(t.Joined(), "a.Fixed b.Fixed a.Frame c.Frame a.Late c.Late");
  t.Clear();
  // b stays off from the round before. c now has its Fixed before it is switched off, and d takes
  // over from Frame onwards.
  sw.off = objects[2];
  sw.on = objects[3];
  e.RunFrame();
  EXPECT_EQ(t.Joined(), "a.Fixed c.Fixed a.Frame d.Frame a.Late d.Late");
}

TEST(Lifecycle, RefsReadNullRightAfterDestroyAndFindSeesTheSuccessor) {
  Engine e;
  SceneObject& old = e.CreateObject("GeneratedSections");
  auto& r = old.Add<Recorder>();
  Ref<SceneObject> objRef(&old);
  Ref<Recorder> compRef(&r);
  e.Destroy(old);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  // Takes the same name before any frame has run since Destroy, so Find must already pass over the
  // destroyed object.
  SceneObject& fresh = e.CreateObject("GeneratedSections");
  EXPECT_EQ(e.Find("GeneratedSections"), &fresh);
  e.RunFrame();
  EXPECT_FALSE(objRef);  // slot reuse never revives an old handle
  Ref<SceneObject> freshRef(&fresh);
  EXPECT_EQ(freshRef.Get(), &fresh);
}

TEST(Lifecycle, InstanceIdsAreDeterministicAndCloneWalksParentFirst) {
  // Each call builds its own Engine, so equal results show that the ids depend on the order of
  // creation within one engine and not on a counter shared between engines.
  auto ids = [] {
    Engine e;
    SceneObject& tpl = e.CreateObject("t");
    tpl.Add<Recorder>();
    e.CreateObject("c", &tpl).Add<Recorder>();
    SceneObject& copy = Instantiate(tpl);
    std::vector<uint32_t> out{copy.InstanceId(), copy.Components()[0]->InstanceId(),
                              copy.GetChild(0)->InstanceId(),
                              copy.GetChild(0)->Components()[0]->InstanceId()};
    return out;
  };
  std::vector<uint32_t> first = ids();
  EXPECT_EQ(first, ids());
  // The template's two objects and two recorders were numbered first. The copy then takes 5 for
  // its root, 6 for the root's recorder, 7 for the child and 8 for the child's recorder.
  EXPECT_EQ(first, (std::vector<uint32_t>{5, 6, 7, 8}));
}

TEST(Hierarchy, SetParentKeepsWorldOrLocalPlacement) {
  Engine e;
  SceneObject& p = e.CreateObject("p");
  p.GetTransform().SetLocal({10, 0, 0}, Quat::Identity(), {2, 2, 2});
  SceneObject& a = e.CreateObject("a");
  a.GetTransform().SetPosition({1, 1, 0});
  SceneObject& b = e.CreateObject("b");
  b.GetTransform().SetPosition({1, 1, 0});
  // Keeping the world placement solves for the local one: (1 - 10) / 2 = -4.5, with the local
  // scale halved so that the world scale stays 1. Keeping the local placement gives 10 + 2 * 1 =
  // 12 in the world.
  a.SetParent(&p, true);
  b.SetParent(&p, false);
  EXPECT_FLOAT_EQ(a.GetTransform().Position().x, 1);
  EXPECT_FLOAT_EQ(a.GetTransform().LocalPosition().x, -4.5f);
  EXPECT_FLOAT_EQ(a.GetTransform().LossyScale().x, 1);
  EXPECT_FLOAT_EQ(b.GetTransform().Position().x, 12);
  EXPECT_EQ(p.GetChild(0), &a);
  EXPECT_EQ(p.GetChild(1), &b);
}

TEST(Hierarchy, GetInChildrenHonoursTheInactiveFlagInHierarchyOrder) {
  Engine e;
  SceneObject& root = e.CreateObject("root");
  SceneObject& off = e.CreateObject("off", &root);
  SceneObject& on = e.CreateObject("on", &root);
  auto& hidden = off.Add<Recorder>();
  auto& shown = on.Add<Recorder>();
  // "off" is the first child, so it wins the search when inactive objects count and is passed over
  // when they don't. Find leaves inactive objects out unless told otherwise.
  off.SetActive(false);
  EXPECT_EQ(root.GetInChildren<Recorder>(IncludeInactive::Yes), &hidden);
  EXPECT_EQ(root.GetInChildren<Recorder>(IncludeInactive::No), &shown);
  std::vector<Recorder*> all;
  root.GetAllInChildren(all, IncludeInactive::Yes);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(root.Child("on"), &on);
  EXPECT_EQ(e.Find("off"), nullptr);
  EXPECT_EQ(e.Find("off", IncludeInactive::Yes), &off);
}

TEST(Hierarchy, LayerTreeMovesOnlyObjectsOnTheSourceLayer) {
  Engine e;
  SceneObject& root = e.CreateObject("root");
  SceneObject& a = e.CreateObject("a", &root);
  SceneObject& b = e.CreateObject("b", &root);
  root.SetLayer(3);
  a.SetLayer(3);
  b.SetLayer(5);
  // The new layer comes first and the source layer second: root and a go from 3 to 9, while b on 5
  // is left alone.
  e.SetLayerTree(root, 9, 3);
  EXPECT_EQ(root.Layer(), 9);
  EXPECT_EQ(a.Layer(), 9);
  EXPECT_EQ(b.Layer(), 5);
  // The layer number wraps at 32, so 33 counts as layer 1 and gives 1 << 1 = 2.
  EXPECT_EQ(Engine::LayerMask(33), 2u);
}

}  // namespace
