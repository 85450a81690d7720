#include <gtest/gtest.h>

#include "engine/loop/AllocationGuard.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace {
using namespace eng;

class Controller : public ComponentOf<Controller, quarn::SceneSingleton<Controller>> {
 public:
  static void Describe(TypeBuilder<Controller>& t) {
    t.Name("Controller").Base<quarn::SceneSingleton<Controller>>();
  }
};

TEST(SceneSingleton, NoInstanceRaisesAndHasInstanceAnswersFalse) {
  TestLog log;
  Engine e;
  EXPECT_FALSE(Controller::HasInstance());
  EXPECT_THROW(Controller::Instance(), eng::Error);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no Controller!"));
}

TEST(SceneSingleton, RegistersOnCreationAndTheLastOneWinsWithAnError) {
  TestLog log;
  Engine e;
  auto& a = e.CreateObject("a").Add<Controller>();
  EXPECT_EQ(&Controller::Instance(), &a);
  auto& b = e.CreateObject("b").Add<Controller>();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "There are two instances of Controller!"));
  EXPECT_EQ(&Controller::Instance(), &b);
  e.Destroy(b.Owner());
  // Destroying the registered one clears it; the search then finds the other live one.
  EXPECT_EQ(&Controller::Instance(), &a);
}

TEST(SceneSingleton, SearchSkipsInactiveAndFindsKeepAliveObjects) {
  Engine e;
  SceneObject& sleeping = e.CreateObject("sleeping");
  // Must come before Add, since on an active object the component would register at once.
  sleeping.SetActive(false);
  sleeping.Add<Controller>();  // never created: no registration
  EXPECT_FALSE(Controller::HasInstance());
  SceneObject& kept = e.CreateObject("kept");
  auto& c = kept.Add<Controller>();
  e.SetKeepAlive(kept);
  // Adding c filled the slot, so it is emptied by hand to force Instance to search.
  e.SingletonSlot(typeid(Controller)) = nullptr;  // as after a reload of the first scene
  EXPECT_EQ(&Controller::Instance(), &c);
}

// A search that found nothing is remembered until the tree changes: asking again is free, and an
// instance that comes into the tree after it (attached, or woken by activation) is found.
TEST(SceneSingleton, AFruitlessSearchStandsUntilTheTreeChanges) {
  Engine e;
  SceneObject& sleeping = e.CreateObject("sleeping");
  sleeping.SetActive(false);
  auto& c = sleeping.Add<Controller>();
  for (int i = 0; i < 200; ++i) e.CreateObject("filler" + std::to_string(i));
  EXPECT_FALSE(Controller::HasInstance());
  const uint64_t before = AllocationGuard::Count();
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(Controller::HasInstance());
  const uint64_t after = AllocationGuard::Count();
  if (AllocationGuard::Installed()) {
    EXPECT_EQ(after, before) << "asking again searched (and allocated)";
  }
  e.SingletonSlot(typeid(Controller)) = nullptr;
  sleeping.SetActive(true);
  EXPECT_EQ(&Controller::Instance(), &c);
  e.Destroy(sleeping);
  EXPECT_FALSE(Controller::HasInstance());
  auto& other = e.CreateObject("other").Add<Controller>();
  e.SingletonSlot(typeid(Controller)) = nullptr;  // found by the search, not the registration
  EXPECT_EQ(&Controller::Instance(), &other);
}

TEST(SceneSingleton, EachEngineStartsClean) {
  {
    Engine e;
    e.CreateObject("a").Add<Controller>();
    // Proves that the first engine did hold an instance, so the false below means something.
    EXPECT_TRUE(Controller::HasInstance());
  }
  Engine fresh;
  EXPECT_FALSE(Controller::HasInstance());
}

}  // namespace
