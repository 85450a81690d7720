/*
 * Checks what a copy of an object tree takes over from its template and what it already knows when
 * its create hook runs. One component type serves both tests: its registered fields show how
 * references and values are copied, and its create hook records the position and parent it sees.
 * Because the hook waits for activation, the tests cover inactive and active templates separately.
 */
#include <gtest/gtest.h>

#include "engine/assets/Cloner.hpp"
#include "engine/loop/Engine.hpp"

namespace {
using namespace eng;

class Toggler : public ComponentOf<Toggler> {
 public:
  Ref<SceneObject> Alternative;
  Ref<SceneObject> Outside;
  float Likelihood = 0.5f;
  std::vector<Ref<SceneObject>> List;
  int Cache = 0;  // runtime
  // Filled in by the create hook, so a test can tell placement that was set before the hook from
  // placement set after it.
  Vec3 seenPosition{};
  SceneObject* seenParent = nullptr;
  void OnCreate() override {
    seenPosition = Owner().GetTransform().Position();
    seenParent = Owner().Parent();
  }
  static void Describe(TypeBuilder<Toggler>& t) {
    t.Name("Toggler").Base<Component>();
    t.Field("Alternative", &Toggler::Alternative);
    t.Field("Outside", &Toggler::Outside);
    t.Field("Likelihood", &Toggler::Likelihood);
    t.Field("List", &Toggler::List);
    // Registered as runtime state, which cloning leaves out: the template holds 42 and the copy
    // starts again at 0.
    t.Runtime("Cache", &Toggler::Cache);
  }
};

TEST(Clone, InternalRefsRemapExternalKeptNamesAndFlagsUnchanged) {
  Engine e;
  SceneObject& outside = e.CreateObject("Outside");
  SceneObject& tpl = e.CreateObject("Section");
  SceneObject& alt = e.CreateObject("Alt", &tpl);
  alt.SetActive(false);
  alt.SetLayer(4);
  auto& tog = tpl.Add<Toggler>();
  tog.Alternative = &alt;
  tog.Outside = &outside;
  tog.Likelihood = 0.25f;
  // One reference inside the copied tree and one outside it, so each list element has to be
  // remapped or kept on its own.
  tog.List = {&alt, &outside};
  tog.Cache = 42;
  tog.SetEnabled(false);

  SceneObject& copy = Instantiate(tpl);
  auto* ct = copy.Get<Toggler>();
  ASSERT_NE(ct, nullptr);
  SceneObject* copyAlt = copy.Child("Alt");
  ASSERT_NE(copyAlt, nullptr);
  EXPECT_EQ(copy.Name(), "Section");
  EXPECT_EQ(ct->Alternative.Get(), copyAlt);
  EXPECT_EQ(ct->Outside.Get(), &outside);
  EXPECT_EQ(ct->List[0].Get(), copyAlt);
  EXPECT_EQ(ct->List[1].Get(), &outside);
  EXPECT_FLOAT_EQ(ct->Likelihood, 0.25f);
  EXPECT_EQ(ct->Cache, 0);
  EXPECT_FALSE(ct->Enabled());
  EXPECT_FALSE(copyAlt->ActiveSelf());
  EXPECT_EQ(copyAlt->Layer(), 4);
  EXPECT_NE(copy.InstanceId(), tpl.InstanceId());
  // Toggling the copy leaves the template alone.
  copyAlt->SetActive(true);
  EXPECT_FALSE(alt.ActiveSelf());
}

TEST(Clone, ParentAndPlacementAreSetBeforeOnCreate) {
  Engine e;
  SceneObject& tpl = e.CreateObject("Tpl");
  tpl.SetActive(false);
  tpl.Add<Toggler>();
  SceneObject& parent = e.CreateObject("Parent");
  parent.GetTransform().SetPosition({0, -10, 0});
  // The position is in world space: y is 4 although the parent stands at -10.
  SceneObject& a = Instantiate(tpl, {3, 4, 0}, Quat::Identity(), &parent);
  // The template is inactive and so is its copy, so the create hook runs here rather than inside
  // Instantiate.
  a.SetActive(true);
  EXPECT_EQ(a.Get<Toggler>()->seenParent, &parent);
  EXPECT_FLOAT_EQ(a.Get<Toggler>()->seenPosition.y, 4);

  tpl.SetActive(true);
  tpl.GetTransform().SetPosition({1, 1, 0});
  // False keeps the template's local placement under the new parent, giving y = 1 - 10 = -9. True,
  // below, keeps its world placement, so y stays 1.
  SceneObject& local = Instantiate(tpl, &parent, false);
  SceneObject& world = Instantiate(tpl, &parent, true);
  EXPECT_EQ(local.Get<Toggler>()->seenParent, &parent);
  EXPECT_FLOAT_EQ(local.Get<Toggler>()->seenPosition.y, -9);
  EXPECT_FLOAT_EQ(world.Get<Toggler>()->seenPosition.y, 1);
}

}  // namespace
