/*
 * Plays clips whose curves move a root object and its child, and compares the transforms with
 * values worked out by hand. The fixture builds the two objects, the player goes on the root, and
 * a curve finds the child by its path. Time comes from engine frames or, when sampling, straight
 * from the test.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationTypes.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace {
using namespace eng;

// Moves the child "Ref" 0 -> 2 along x over one second and scales the root 1 -> 3 in y.
constexpr const char* kShake = R"({"length": 1, "curves": [
  {"path": "Ref", "prop": "position.x", "keys": [[0, 0, 2, 2], [1, 2, 2, 2]]},
  {"prop": "scale.y", "keys": [[0, 1, 2, 2], [1, 3, 2, 2]]}]})";

class ClipPlayerTest : public testing::Test {
 protected:
  ClipPlayerTest() : root(engine.CreateObject("Camera")), child(engine.CreateObject("Ref", &root)) {
    RegisterAnimationTypes(engine);
  }
  ClipPlayer& Make(const char* json, bool loop = false) {
    // The cast lets a test choose looping without a second JSON text. It is done before the player
    // receives the clip.
    auto clip = std::const_pointer_cast<AnimClip>(AnimClip::FromJson(Json::parse(json), "clip.json"));
    clip->Loop = loop;
    ClipPlayer& p = root.Add<ClipPlayer>();
    p.SetClip(clip);
    return p;
  }
  float RefX() const { return child.GetTransform().LocalPosition().x; }

  Engine engine;
  SceneObject& root;
  SceneObject& child;
};

// The curves are straight lines, x = 2t and y = 1 + 2t. A frame of 0.25 s at half speed gives t =
// 0.125, so x = 0.25 and y = 1.25.
TEST_F(ClipPlayerTest, PlaysInScaledTimeAndRestsOnItsLastSample) {
  ClipPlayer& p = Make(kShake);
  EXPECT_FLOAT_EQ(p.Length(), 1.0f);
  p.Play();
  engine.SetTimeScale(0.5);
  engine.RunFrame(0.25);
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_FLOAT_EQ(p.Time(), 0.125f);
  EXPECT_FLOAT_EQ(RefX(), 0.25f);
  EXPECT_FLOAT_EQ(root.GetTransform().LocalScale().y, 1.25f);
  engine.SetTimeScale(1);
  // Two more seconds overrun the one-second clip, so time stops at the length.
  for (int i = 0; i < 8; ++i) engine.RunFrame(0.25);
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_FLOAT_EQ(p.Time(), p.Length());
  EXPECT_FLOAT_EQ(RefX(), 2.0f);
}

TEST_F(ClipPlayerTest, ALoopWrapsAndKeepsPlaying) {
  ClipPlayer& p = Make(kShake, true);
  p.Play();
  // Five frames reach 1.25 s, which wraps to 0.25 and gives x = 0.5.
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.25);
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_FLOAT_EQ(RefX(), 0.5f);
}

TEST_F(ClipPlayerTest, SampleAppliesATimeWithoutPlaying) {
  ClipPlayer& p = Make(kShake);
  p.Sample(0.75f);
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_FLOAT_EQ(RefX(), 1.5f);
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(RefX(), 1.5f);
}

TEST_F(ClipPlayerTest, BadCurvesAreLoggedAndSkipped) {
  TestLog log;
  // No "length" is given, so it comes from the last key, 0.5.
  auto clip = AnimClip::FromJson(Json::parse(R"({"curves": [
    {"prop": "colour.r", "keys": [[0, 1]]}, {"prop": "position.y", "keys": [[0, 1], [0.5, 4]]}]})"),
                                 "bad.json");
  ASSERT_EQ(clip->Curves.size(), 1u);
  EXPECT_FLOAT_EQ(clip->Length, 0.5f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Entries()[0].text.rfind("bad.json: ", 0), 0u);
}

}  // namespace
