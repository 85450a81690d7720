/*
 * Loads the game's templates and the heroine's animation graph and checks that they hold what the
 * game code uses. Some tests inspect the loaded content directly; others play a small section with
 * an engine animator or sound source attached to the heroine. Attaching happens before the first
 * frames run, and those frames then let her settle before input. Log and problem counts are part
 * of some results, since a content fault may show up there and not as a failed load.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimGraph.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/base/Log.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Coin.hpp"
#include "game/mechanics/CoinGlow.hpp"
#include "game/mechanics/CrackedCube.hpp"
#include "game/mechanics/MovingCube.hpp"
#include "game/mechanics/PushCube.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

// Built from a compile-time path, so the tests find the content whatever directory they are
// started in.
const std::string kContent = std::string(QUARN_SOURCE_DIR) + "/content";

struct ContentSection : MiniSection {
  ContentSection() : MiniSection({"#@.#", "#XXX#"}) { engine.Assets().SetRoot(kContent); }
  eng::SceneObject& Copy(const std::string& name) {
    eng::SceneObject* tmpl = engine.Assets().Template("templates/" + name + ".json");
    // A missing template stops here with its name and not later as a null dereference.
    if (!tmpl) eng::RaiseError("no template " + name);
    return eng::Instantiate(*tmpl);
  }
};

TEST(MechanicsContentTest, CubeTemplatesLoadWithTheirBehaviourAndBreakables) {
  eng::TestLog log;
  ContentSection s;
  struct Expect {
    const char* name;
    // A plain function pointer suffices because the lambdas capture nothing.
    bool (*has)(eng::SceneObject&);
  };
  const Expect expected[] = {
      {"Cube", [](eng::SceneObject& o) { return o.Get<Breakable>()->BreakParticles.Get() != nullptr; }},
      {"CrackedCube",
       [](eng::SceneObject& o) { return o.Get<CrackedCube>()->CrackingParticles.Get() != nullptr; }},
      {"PushCube",
       [](eng::SceneObject& o) { return o.Get<PushCube>() && o.Get<Walker>() && o.Get<Breakable>(); }},
      {"CoinCube", [](eng::SceneObject& o) { return o.Get<Coin>() && o.Get<Coin>()->Coins == 20; }},
      {"TreasureCube", [](eng::SceneObject& o) { return o.Get<CoinGlow>()->Activate.Get() != nullptr; }},
      {"MovingCube", [](eng::SceneObject& o) { return o.Get<MovingCube>()->Translation.Period == 3; }},
      {"StoreCube",
       [](eng::SceneObject& o) { return o.Get<StoreCube>()->NotEnoughUpSequence.Get() != nullptr; }},
  };
  for (const Expect& e : expected) {
    eng::SceneObject& o = s.Copy(e.name);
    EXPECT_TRUE(e.has(o)) << e.name;
  }
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(s.engine.Assets().Problems().empty())
      << s.engine.Assets().Problems().front().file << ": " << s.engine.Assets().Problems().front().text;
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST(MechanicsContentTest, TheHeroinesGraphDeclaresEveryParameterSheDrives) {
  eng::Engine engine;
  engine.Assets().SetRoot(kContent);
  auto graph = eng::AnimGraph::Load(engine, "anim/heroine.json");
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(graph->Problems().empty()) << graph->Problems().front();
  const std::pair<const char*, eng::AnimParamType> params[] = {
      {"hitLeft", eng::AnimParamType::Trigger},     {"hitRight", eng::AnimParamType::Trigger},
      {"wallHitLeft", eng::AnimParamType::Trigger}, {"wallHitRight", eng::AnimParamType::Trigger},
      {"hitUp", eng::AnimParamType::Trigger},       {"hitDown", eng::AnimParamType::Trigger},
      {"wallHitUp", eng::AnimParamType::Trigger},   {"wallHitDown", eng::AnimParamType::Trigger},
      {"move", eng::AnimParamType::Trigger},        {"fallLeft", eng::AnimParamType::Trigger},
      {"fallRight", eng::AnimParamType::Trigger},   {"parachute", eng::AnimParamType::Float},
      {"velocity", eng::AnimParamType::Float},      {"fallVelocity", eng::AnimParamType::Float},
      {"hammerfall", eng::AnimParamType::Bool},     {"moving", eng::AnimParamType::Bool},
      {"falling", eng::AnimParamType::Bool},
  };
  for (auto [name, type] : params) {
    int i = graph->FindParam(eng::NameId(name));
    // A missing name gives a negative index; the fatal check must stop the test before that index
    // is cast to an unsigned type and used.
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(graph->Params()[static_cast<size_t>(i)].Type, type) << name;
  }
}

// The heroine of a small section with the shipped graph on her animator.
struct AnimatedHeroine : MiniSection {
  AnimatedHeroine(const std::vector<std::string>& rows) : MiniSection(rows) {
    engine.Assets().SetRoot(kContent);
    animator = &digger->Owner().Add<eng::Animator>();
    animator->Controller = "anim/heroine.json";
    // Linking the two lets the tests read her triggers from her own animation and the resulting
    // states from the engine's animator.
    digger->Animation()->Controller = animator;
  }
  eng::Animator* animator = nullptr;
};

TEST(MechanicsContentTest, HerBlowsPlayTheirStatesAndSettleBackToIdle) {
  eng::TestLog log;
  AnimatedHeroine s({"#.@.#", "#X=X#", "#...#", "#XXX#"});
  s.Frames(3);
  EXPECT_TRUE(s.animator->CurrentStateIs(eng::NameId("Idle")));
  s.Frame("D");
  s.Frames(3);
  // During a blend the state being entered is reported as the next one; once the blend is over
  // that name is empty and the state is current. Either is right here.
  EXPECT_EQ(
      s.animator->NextStateName().empty() ? s.animator->CurrentStateName() : s.animator->NextStateName(),
      "HitDown");
  s.Frames(20);  // the floor breaks: she falls
  EXPECT_TRUE(s.animator->GetBool(eng::NameId("falling")));
  s.Frames(90);
  EXPECT_TRUE(s.HeroineWalker().IsGrounded);
  EXPECT_TRUE(s.animator->CurrentStateIs(eng::NameId("Idle"))) << s.animator->CurrentStateName();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << "every parameter she sets exists";
}

TEST(MechanicsContentTest, DrivingTheEngineAnimatorAllocatesNothingInTheFixedStep) {
  AnimatedHeroine s({"#@...X#", "#XXXXX#"});
  s.Frames(2);
  s.Frame("R");
  s.Frames(30);
  // Switched on after a first swipe has played out, so one-time set-up is not counted. Starting
  // from column 1, that swipe and two more bring her to column 4 and the fourth strikes the block
  // in column 5, so a wall hit is measured as well as walking.
  s.engine.SetAllocationCheck(true);
  for (const char* f : {"R", "R", "R", "L", "U"}) {
    s.Frame(f);
    s.Frames(30);
  }
  EXPECT_EQ(s.engine.FixedStepAllocations(), 0u);
  EXPECT_GE(s.digger->Animation()->TriggerCount("wallHitRight"), 1);
}

TEST(MechanicsContentTest, ARagdollSwitchesHerAnimationOffForTheMovers) {
  AnimatedHeroine s({"#@.#", "#XXX#"});
  s.Frames(2);
  ASSERT_TRUE(s.digger->Animation()->IsActive());
  // Breaking her turns the animation off, and Unbreak must undo that or she would come back
  // unanimated.
  s.digger->Breakable->Break({1, 0, 0}, nullptr);
  EXPECT_FALSE(s.digger->Animation()->IsActive());
  s.digger->Breakable->Unbreak();
  EXPECT_TRUE(s.digger->Animation()->IsActive());
}

TEST(MechanicsContentTest, HerOwnBodyKeepsTouchingCoinsWhenTheAnimatorSitsOnHerObject) {
  AnimatedHeroine s({"#@c.#", "#XXXX#"});
  s.Frames(2);
  eng::Transform& t = s.digger->Owner().GetTransform();
  // Moved by hand and without a swipe, so the coin has to be gained through contact between the
  // bodies and not through a walk into its cell.
  t.SetPosition(t.Position() + eng::Vec3{0.3f, 0, 0});
  s.Frame();
  EXPECT_EQ(s.digger->Coins, 20);
}

TEST(MechanicsContentTest, HerSoundsPlayThroughTheEngineSource) {
  MiniSection s({"#@X#", "#XXX#"});
  // The registered length gives the clip a known duration; ten frames after the swipe, about 0.17
  // s, playback is still well inside its one second.
  eng::SoundBank::Of(s.engine).RegisterLength("sfx:clang", 1.0f);
  eng::SoundSource& source = s.digger->HitUnbreakableAudio->Owner().Add<eng::SoundSource>();
  source.SetClip("sfx:clang");
  s.digger->HitUnbreakableAudio->Source = &source;
  s.Frames(2);
  ASSERT_FALSE(source.IsPlaying());
  s.Frame("R");
  s.Frames(10);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(s.digger->HitUnbreakableAudio->IsPlaying());
  EXPECT_GT(s.digger->HitUnbreakableAudio->Time(), 0);
}

TEST(MechanicsContentTest, TheArmourHumFadesInWithTheArmourAndPausesOnceSilent) {
  MiniSection s({"#@.#", "#XXX#"});
  eng::SoundBank::Of(s.engine).RegisterLength("sfx:hum", 1.0f);
  eng::SceneObject& hum = s.engine.CreateObject("Hum", &s.digger->Owner());
  eng::SoundSource& source = hum.Add<eng::SoundSource>();
  source.SetClip("sfx:hum");
  source.SetLoop(true);
  DiggerSound& loop = hum.Add<DiggerSound>();
  loop.Source = &source;
  loop.FadeToTarget = true;
  loop.Volume = 0;
  s.digger->ArmorLoopAudio = &loop;
  s.Frames(2);
  EXPECT_FALSE(source.IsPlaying());
  s.digger->Armor = true;
  s.Frames(9);  // 0.15 s: half way
  EXPECT_NEAR(loop.Volume, 0.5f, 0.1f);
  EXPECT_TRUE(source.IsPlaying());
  // The whole fade takes 0.3 s, or 18 frames, so 9 + 12 = 21 frames are past its end. The 21
  // frames after the armour goes off cover the way down in the same manner.
  s.Frames(12);
  EXPECT_EQ(loop.Volume, 1);
  EXPECT_EQ(source.Volume(), 1);
  s.digger->Armor = false;
  s.Frames(21);
  EXPECT_EQ(loop.Volume, 0);
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace quarn
