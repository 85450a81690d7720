/*
 * Plays small JSON timelines inside a real engine and checks their effect on a neighbouring
 * object. Rig builds the scene, loads the text and initialises the sequence; the tests then start
 * playback and advance the engine by whole frames. The checks read the target's position and
 * active flag, the calls counted on the owner and the sequence's own frame.
 */
#include "engine/seq/Sequence.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace {

// Counts the calls a timeline makes on the object it belongs to.
class Counter : public eng::ComponentOf<Counter> {
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  static void Describe(eng::TypeBuilder<Counter>& t) {
    t.Name("Counter").Base<eng::Component>();
    t.Method("Tick", &Counter::Tick);
  }
};

struct Rig {
  explicit Rig(const char* json) {
    engine.RegisterType(eng::TypeOf<Counter>());
    owner = &engine.CreateObject("View");
    counter = &owner->Add<Counter>();
    target = &engine.CreateObject("Panel", owner);
    // The sequence sits beside Panel under View, while the counter sits on View itself, so the
    // timeline's Tick has to reach the parent of the object holding the sequence.
    seq = &engine.CreateObject("IntroSequence", owner).Add<eng::Sequence>();
    seq->Load(eng::Json::parse(json));
    seq->Init();
  }
  eng::Engine engine;
  eng::SceneObject* owner = nullptr;
  eng::SceneObject* target = nullptr;
  Counter* counter = nullptr;
  eng::Sequence* seq = nullptr;
};

constexpr const char* Timeline =
    R"({"fps":30,"length":6,"tracks":[{"target":"Panel","prop":"position","keys":[[0,[0,0,0]],[6,[6,0,0]]]},)"
    R"({"target":"Panel","prop":"active","keys":[[0,1],[3,0]]}],"events":[{"frame":3,"call":"Tick"}]})";

TEST(SequenceTest, RunningOutRestsOnTheLastFrameNotPlaying) {
  for (bool unscaled : {true, false}) {
    Rig r(Timeline);
    r.seq->Unscaled = unscaled;
    r.engine.SetTimeScale(unscaled ? 0.0 : 1.0);  // unscaled timelines run while the game is paused
    r.seq->Play();
    EXPECT_TRUE(r.seq->IsPlaying());
    r.engine.RunFrames(3);  // 0.05 s: frame 1.5
    EXPECT_NEAR(r.target->GetTransform().LocalPosition().x, 1.5f, 1e-3f);
    EXPECT_TRUE(r.target->ActiveSelf());
    // With these, 23 engine frames have run, about 0.38 s or frame 11.5 at 30 fps. That is past
    // the length of 6, so the position must rest on its last key, and the event at frame 3 must
    // have fired once.
    r.engine.RunFrames(20);
    EXPECT_FALSE(r.seq->IsPlaying());
    EXPECT_EQ(r.seq->CurrentFrame(), 6);  // not rewound
    EXPECT_FLOAT_EQ(r.target->GetTransform().LocalPosition().x, 6.0f);
    EXPECT_FALSE(r.target->ActiveSelf());
    EXPECT_EQ(r.counter->ticks, 1);
    r.seq->Stop();
    EXPECT_EQ(r.seq->CurrentFrame(), 0);
    EXPECT_FLOAT_EQ(r.target->GetTransform().LocalPosition().x, 0.0f);
  }
}

TEST(SequenceTest, ALoopWrapsFiresEveryPassAndNeverEnds) {
  Rig r(Timeline);
  r.seq->Loop = true;
  r.seq->Play();
  // The fourth pass is only at about frame 1, before the event at frame 3, so the count is still
  // 3.
  r.engine.RunFrames(12 * 3 + 2);  // three passes of 0.2 s and a bit
  EXPECT_TRUE(r.seq->IsPlaying());
  EXPECT_EQ(r.counter->ticks, 3);
}

TEST(SequenceTest, PauseHoldsTheFrameAndSetFrameJumps) {
  Rig r(Timeline);
  r.seq->Play();
  r.engine.RunFrames(4);
  r.seq->Pause();
  // Four engine frames are about 2 timeline frames; the two run after Resume add about one more.
  const int held = r.seq->CurrentFrame();
  r.engine.RunFrames(10);
  EXPECT_EQ(r.seq->CurrentFrame(), held);
  r.seq->Resume();
  r.engine.RunFrames(2);
  EXPECT_GT(r.seq->CurrentFrame(), held);
  r.seq->SetFrame(6);
  EXPECT_FLOAT_EQ(r.target->GetTransform().LocalPosition().x, 6.0f);
  r.seq->SetFrame(99);  // clamped to the length
  EXPECT_EQ(r.seq->CurrentFrame(), 6);
}

}  // namespace

namespace {

// Timelines are content: fields of the wrong kind keep their defaults, sizes are capped, nothing
// throws out of the reader.
TEST(SequenceTest, MalformedTimelinesLoadWithDefaults) {
  const char* cases[] = {
      R"({"fps":"fast","length":"long","loop":3})",
      R"({"fps":30,"length":1e12,"tracks":[{"target":5,"prop":["scale"],"keys":[[1e300,[1]],["x",1]]}]})",
      R"({"tracks":[7,{"prop":"particles","target":[],"keys":[[-5,"play"],[2,7],"play"]}]})",
      R"({"events":[3,{"frame":"soon","call":"Tick"},{"frame":2,"sound":5},{"frame":-1e9,"sound":"sfx:x","volume":"loud"}]})",
      R"([1,2,3])",
  };
  for (const char* json : cases) {
    eng::TestLog log;
    // Load and Init run inside this constructor, so an exception from either fails the test before
    // the limits are checked.
    Rig r(json);
    EXPECT_GE(r.seq->FrameRate, 1.0f) << json;
    EXPECT_LE(r.seq->Length, eng::Sequence::MaxLength) << json;
    r.seq->Play();
    r.engine.RunFrames(3);
  }
}

}  // namespace
