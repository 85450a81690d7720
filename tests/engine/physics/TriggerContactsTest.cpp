#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/coro/Awaitables.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace eng {
namespace {

// Writes "<own object> enter|exit <other object>" for every trigger message it gets.
class ContactRecorder : public ComponentOf<ContactRecorder> {
 public:
  std::vector<std::string>* Lines = nullptr;
  void OnTriggerEnter(Collider& other) override {
    Lines->push_back(Owner().Name() + " enter " + other.Owner().Name());
  }
  void OnTriggerExit(Collider& other) override {
    Lines->push_back(Owner().Name() + " exit " + other.Owner().Name());
  }
  static void Describe(TypeBuilder<ContactRecorder>& t) { t.Name("ContactRecorder").Base<Component>(); }
};

// Moves its object by a constant velocity in every fixed step, as a mover does.
class FixedMover : public ComponentOf<FixedMover> {
 public:
  Vec3 Velocity{};
  void OnFixedStep() override {
    Transform& tr = Owner().GetTransform();
    tr.SetPosition(tr.Position() + Velocity * static_cast<float>(Owner().GetEngine().FixedDelta()));
  }
  static void Describe(TypeBuilder<FixedMover>& t) { t.Name("FixedMover").Base<Component>(); }
};

class TriggerContactsTest : public ::testing::Test {
 protected:
  SceneObject& Trigger(const char* name, Vec3 pos, Vec3 size = {1, 1, 1}, SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(NameId(name), parent);
    o.GetTransform().SetLocalPosition(pos);
    auto& box = o.Add<BoxCollider>();
    box.Size = size;
    box.IsTrigger = true;
    o.Add<ContactRecorder>().Lines = &lines;
    return o;
  }
  SceneObject& Mover(const char* name, Vec3 pos, Vec3 size = {0.5f, 0.5f, 0.5f},
                     SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(NameId(name), parent);
    o.GetTransform().SetLocalPosition(pos);
    o.Add<BoxCollider>().Size = size;
    o.Add<Body>();  // after the collider: the body attaches itself to it
    o.Add<ContactRecorder>().Lines = &lines;
    return o;
  }
  void Step() { engine.RunFrame(); }  // one frame of 1/60 s runs exactly one fixed step

  Engine engine;
  std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST_F(TriggerContactsTest, EnterOnceWhileInsideAndExitOnceOnLeaving) {
  Trigger("Coin", {0, 0, 0});
  SceneObject& hero = Mover("Hero", {3, 0, 0});
  Step();
  EXPECT_TRUE(lines.empty());

  hero.GetTransform().SetPosition({0.2f, 0, 0});
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(lines, (Lines{"Coin enter Hero", "Hero enter Coin"}));

  lines.clear();
  hero.GetTransform().SetPosition({3, 0, 0});
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(lines, (Lines{"Coin exit Hero", "Hero exit Coin"}));
}

TEST_F(TriggerContactsTest, FastFallThroughAOneUnitTriggerIsSeen) {
  Trigger("Coin", {0, 0, 0});
  SceneObject& hero = Mover("Hero", {0, 5, 0}, {0.1f, 0.1f, 0.1f});
  hero.Add<FixedMover>().Velocity = {0, -40, 0};  // two-thirds of a unit per step
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_LT(hero.GetTransform().Position().y, -5);
  EXPECT_EQ(lines, (Lines{"Coin enter Hero", "Hero enter Coin", "Coin exit Hero", "Hero exit Coin"}));
}

// Places the hero from a frame routine, the way a level start or a revival does.
class Placer : public ComponentOf<Placer> {
 public:
  Vec3 Target{};
  static void Describe(TypeBuilder<Placer>& t) { t.Name("Placer").Base<Component>(); }
  Routine PlaceAfterAFrame() {
    co_await NextFrame{};
    Owner().GetTransform().SetPosition(Target);
  }
};

TEST_F(TriggerContactsTest, APlacementCountsOnlyWhereItLands) {
  for (int row = 0; row < 6; ++row) Trigger(("Coin" + std::to_string(row)).c_str(), {0, -float(row), 0});
  SceneObject& hero = Mover("Hero", {0, 3, 0});
  auto& placer = hero.Add<Placer>();
  placer.Target = {0, -5, 0};
  placer.StartRoutine(placer.PlaceAfterAFrame());
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_EQ(hero.GetTransform().Position().y, -5);
  EXPECT_EQ(lines, (Lines{"Coin5 enter Hero", "Hero enter Coin5"}));
}

TEST_F(TriggerContactsTest, DisabledColliderMakesNoContactUntilEnabled) {
  SceneObject& coin = Trigger("Coin", {0, 0, 0});
  coin.Get<BoxCollider>()->SetEnabled(false);
  Mover("Hero", {0, 0, 0});
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(lines.empty());
  coin.Get<BoxCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(lines, (Lines{"Coin enter Hero", "Hero enter Coin"}));
}

// Every way a pair can vanish without either side leaving: no exit, and the pair is gone for good, so
// coming back gives a fresh enter.
TEST_F(TriggerContactsTest, APairThatVanishesIsDroppedWithoutExit) {
  struct Case {
    const char* name;
    void (*end)(Engine&, SceneObject& section, SceneObject& coin, SceneObject& hero);
    void (*restore)(SceneObject& section, SceneObject& coin, SceneObject& hero);  // null: gone for good
  };
  const Case cases[] = {
      {"trigger collider disabled",
       [](Engine&, SceneObject&, SceneObject& c, SceneObject&) { c.Get<BoxCollider>()->SetEnabled(false); },
       [](SceneObject&, SceneObject& c, SceneObject&) { c.Get<BoxCollider>()->SetEnabled(true); }},
      {"mover collider disabled",
       [](Engine&, SceneObject&, SceneObject&, SceneObject& h) { h.Get<BoxCollider>()->SetEnabled(false); },
       [](SceneObject&, SceneObject&, SceneObject& h) { h.Get<BoxCollider>()->SetEnabled(true); }},
      {"trigger's parent deactivated",
       [](Engine&, SceneObject& s, SceneObject&, SceneObject&) { s.SetActive(false); },
       [](SceneObject& s, SceneObject&, SceneObject&) { s.SetActive(true); }},
      {"mover deactivated", [](Engine&, SceneObject&, SceneObject&, SceneObject& h) { h.SetActive(false); },
       [](SceneObject&, SceneObject&, SceneObject& h) { h.SetActive(true); }},
      {"trigger's parent destroyed",
       [](Engine& e, SceneObject& s, SceneObject&, SceneObject&) { e.Destroy(s); }, nullptr},
      {"mover destroyed", [](Engine& e, SceneObject&, SceneObject&, SceneObject& h) { e.Destroy(h); },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    SceneObject& section = engine.CreateObject(NameId("Section"));
    SceneObject& coin = Trigger("Coin", {0, 0, 0}, {1, 1, 1}, &section);
    SceneObject& hero = Mover("Hero", {0, 0, 0});
    const Ref<SceneObject> cleanup[] = {&section, &hero};
    Step();
    ASSERT_EQ(lines.size(), 2u);
    lines.clear();
    c.end(engine, section, coin, hero);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(lines.empty()) << lines.front();
    if (c.restore) {
      c.restore(section, coin, hero);
      Step();
      EXPECT_EQ(lines, (Lines{"Coin enter Hero", "Hero enter Coin"}));
    }
    for (const Ref<SceneObject>& left : cleanup)
      if (SceneObject* o = left.Get()) engine.Destroy(*o);
    Step();
  }
}

TEST_F(TriggerContactsTest, LayerMatrixFiltersPairs) {
  constexpr int kCoins = 3, kHero = 4, kGhost = 5;
  PhysicsWorld::Of(engine).Layers().SetInteracts(kCoins, kGhost, false);
  Trigger("Coin", {0, 0, 0}).SetLayer(kCoins);
  Mover("Hero", {0, 0, 0}).SetLayer(kHero);
  Mover("Ghost", {0.1f, 0, 0}).SetLayer(kGhost);
  Step();
  EXPECT_EQ(lines, (Lines{"Coin enter Hero", "Hero enter Coin"}));
  EXPECT_FALSE(PhysicsWorld::Of(engine).Layers().Interacts(kGhost, kCoins));  // the matrix is symmetric
}

TEST_F(TriggerContactsTest, WorldScaleOfTheBoxCounts) {
  struct Case {
    Vec3 parentScale;
    float heroX;
    bool touching;
  };
  const Case cases[] = {
      {{1, 1, 1}, 1.0f, false},   // 1-unit trigger reaches 0.5, hero's box starts at 0.75
      {{1, 1, 1}, 0.75f, false},  // faces touching only, like neighbouring tiles
      {{2, 1, 1}, 1.0f, true},    // scaled to 2 units: reaches 1.0
      {{2, 1, 1}, 1.8f, false},  {{-3, 1, 1}, 1.2f, true},  // a mirrored section is still 3 units wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentScale.x);
    SCOPED_TRACE(c.heroX);
    lines.clear();
    SceneObject& section = engine.CreateObject(NameId("Section"));
    section.GetTransform().SetLocalScale(c.parentScale);
    Trigger("Coin", {0, 0, 0}, {1, 1, 1}, &section);
    SceneObject& hero = Mover("Hero", {c.heroX, 0, 0});
    Step();
    EXPECT_EQ(lines.size(), c.touching ? 2u : 0u);
    engine.Destroy(section);
    engine.Destroy(hero);
    Step();
  }
}

TEST_F(TriggerContactsTest, OnlyKinematicBodiesWithDetectionAreMovers) {
  Trigger("Coin", {0, 0, 0});
  SceneObject& plain = engine.CreateObject(NameId("Tile"));  // a collider without a body never moves
  plain.Add<BoxCollider>();
  SceneObject& debris = Mover("Debris", {0, 0, 0});
  debris.Get<Body>()->SetKinematic(false);
  debris.Get<Body>()->UseGravity = false;
  SceneObject& ghost = Mover("Ghost", {0, 0, 0});
  ghost.Get<Body>()->DetectCollisions = false;
  SceneObject& hero = Mover("Hero", {0, 0, 0});
  Step();
  EXPECT_EQ(lines, (Lines{"Coin enter Hero", "Hero enter Coin"}));

  lines.clear();
  hero.Get<Body>()->SetKinematic(false);  // a live pair whose mover turns into debris ends normally
  hero.Get<Body>()->UseGravity = false;
  Step();
  EXPECT_EQ(lines, (Lines{"Coin exit Hero", "Hero exit Coin"}));
}

TEST_F(TriggerContactsTest, SpheresAnd2DBoxesUseTheirOwnShapes) {
  SceneObject& orb = engine.CreateObject(NameId("Orb"));
  auto& sphere = orb.Add<SphereCollider>();
  sphere.IsTrigger = true;
  orb.Add<ContactRecorder>().Lines = &lines;
  // Inside the sphere's bounding box corner but outside the sphere itself.
  SceneObject& corner = Mover("Corner", {0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f});
  // A 2D trigger far away in z still meets a 2D mover; a 3D mover at the same place does not.
  SceneObject& panel = engine.CreateObject(NameId("Panel"));
  panel.GetTransform().SetPosition({10, 0, 5});
  panel.Add<BoxCollider2D>().IsTrigger = true;
  panel.Add<ContactRecorder>().Lines = &lines;
  SceneObject& finger = engine.CreateObject(NameId("Finger"));
  finger.GetTransform().SetPosition({10, 0, -5});
  finger.Add<Body>();
  finger.Add<BoxCollider2D>().Size = {0.2f, 0.2f};
  Mover("Box3D", {10, 0, 5});
  Step();
  EXPECT_EQ(lines, (Lines{"Panel enter Finger"}));

  lines.clear();
  corner.GetTransform().SetPosition({0.3f, 0.3f, 0.3f});
  Step();
  EXPECT_EQ(lines, (Lines{"Orb enter Corner", "Corner enter Orb"}));
}

// Deactivates its own object when touched, as a collected coin does.
class CollectOnEnter : public ComponentOf<CollectOnEnter> {
 public:
  void OnTriggerEnter(Collider&) override { Owner().SetActive(false); }
  static void Describe(TypeBuilder<CollectOnEnter>& t) { t.Name("CollectOnEnter").Base<Component>(); }
};

class ThrowOnEnter : public ComponentOf<ThrowOnEnter> {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
  static void Describe(TypeBuilder<ThrowOnEnter>& t) { t.Name("ThrowOnEnter").Base<Component>(); }
};

TEST_F(TriggerContactsTest, HandlersThatCollectOrThrowLeaveTheRestIntact) {
  TestLog log;
  std::vector<std::string> errors;
  engine.OnUnhandledError.Subscribe([&](const std::string& what) { errors.push_back(what); });
  SceneObject& coin = Trigger("Coin", {0, 0, 0});
  coin.Add<CollectOnEnter>();
  SceneObject& spike = Trigger("Spike", {0.1f, 0, 0});
  spike.Add<ThrowOnEnter>();
  Mover("Hero", {0, 0, 0});
  Step();
  // The coin switched itself off inside its own enter: the hero still hears of it, and nobody hears an
  // exit later. The spike's throw ends that one call only.
  EXPECT_EQ(lines, (Lines{"Coin enter Hero", "Hero enter Coin", "Spike enter Hero", "Hero enter Spike"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
  lines.clear();
  Step();
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(coin.ActiveSelf());
}

}  // namespace
}  // namespace eng
