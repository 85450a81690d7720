#include "game/core/SwipeRecognizer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/loop/Engine.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/core/GameInput.hpp"
#include "tests/game/core/InputScript.hpp"

namespace {
using E = eng::InputEventType;
using eng::Vec2;
using quarn::GameInput;
using quarn::test::Finger;

// Reads the flags late in the frame, after everything but the end-of-frame clearing.
class FlagProbe : public eng::ComponentOf<FlagProbe> {
 public:
  std::string* out = nullptr;
  void OnLateFrame() override {
    GameInput& in = GameInput::Instance();
    *out =
        std::string(in.Left ? "L" : "") + (in.Right ? "R" : "") + (in.Up ? "U" : "") + (in.Down ? "D" : "");
  }
  static void Describe(eng::TypeBuilder<FlagProbe>& t) { t.Name("FlagProbe").Base<eng::Component>(); }
};

// Strokes go through the engine's gesture kit into the game input, as a finger on the screen would.
class SwipeTest : public testing::Test {
 protected:
  explicit SwipeTest(eng::EngineConfig config = {}) : engine(config) {
    quarn::RegisterCoreTypes(engine);
    input = &engine.CreateObject("GameInput").Add<GameInput>();
    engine.CreateObject("probe").Add<FlagProbe>().out = &lastFrameFlags;
    script.Frame();  // the recognizer joins the kit on the input's first frame
  }

  float PixelsPerCm() const { return engine.Dpi() / 2.54f; }

  // Finger down at `from`, held still, then a move and a lift at `to` after `seconds`. Returns the
  // flags seen in the frame of the lift.
  std::string Stroke(Vec2 from, Vec2 to, float seconds, bool recognizeWhileMoving = true) {
    input->Swipes()->triggerWhenCriteriaMet = recognizeWhileMoving;
    script.Frame({Finger(E::TouchDown, from)});
    script.Frames(int(std::lround(seconds * 60)) - 1);
    script.Frame({Finger(E::TouchUp, to)});
    return FlagsInLastFrame();
  }
  std::string StrokeCm(Vec2 cm, float seconds) {
    const Vec2 from{500, 900};
    return Stroke(from, from + cm * PixelsPerCm(), seconds);
  }
  std::string Flags() const {
    std::string s;
    if (input->Left) s += "L";
    if (input->Right) s += "R";
    if (input->Up) s += "U";
    if (input->Down) s += "D";
    return s;
  }
  // Flags live until the end of the frame, so a probe reads them late in it.
  std::string FlagsInLastFrame() const { return lastFrameFlags; }

  eng::Engine engine;
  quarn::test::InputScript script{engine};
  GameInput* input = nullptr;
  std::string lastFrameFlags;
};

TEST_F(SwipeTest, DistanceAndDurationDecide) {
  struct Case {
    const char* name;
    Vec2 cm;
    float seconds;
    const char* flags;
  };
  const Case cases[] = {
      {"3 mm left in 0.4 s", {-0.3f, 0}, 0.4f, "L"},
      {"3 mm left in 0.6 s is too slow", {-0.3f, 0}, 0.6f, ""},
      {"half a millimetre is too short", {0.05f, 0}, 0.2f, ""},
      {"just over a millimetre right", {0.11f, 0}, 0.2f, "R"},
      {"2 cm up", {0, 2}, 0.3f, "U"},
      {"2 cm down", {0, -2}, 0.3f, "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StrokeCm(c.cm, c.seconds), c.flags);
    EXPECT_EQ(Flags(), "");  // cleared at the end of the frame
  }
}

TEST_F(SwipeTest, AngleBoundsAreInclusiveInOrder) {
  // Angles measured clockwise from +x, so a rightward stroke is 360.
  struct Case {
    float clockwise;
    const char* flags;
  };
  for (const Case c : {Case{225, "U"}, Case{315, "U"}, Case{135, "L"}, Case{45, "D"}, Case{360, "R"},
                       Case{300, "U"}, Case{200, "L"}, Case{100, "D"}, Case{20, "R"}}) {
    SCOPED_TRACE(c.clockwise);
    const double rad = -double(c.clockwise) * std::numbers::pi / 180.0;
    const Vec2 from{500, 900};
    // Exact diagonals get equal legs, so the stroke lies on the bound itself.
    const float len = 200;
    Vec2 d{float(std::cos(rad) * len), float(std::sin(rad) * len)};
    if (std::fmod(c.clockwise, 90.0f) == 45.0f) d = {std::copysign(len, d.x), std::copysign(len, d.y)};
    EXPECT_EQ(Stroke(from, from + d, 0.1f), c.flags);
  }
}

TEST_F(SwipeTest, ACrookedStrokeIsRejected) {
  // Out along one leg and back along another: path over straight distance of 1.12 fails, 1.08 passes.
  const Vec2 from{300, 900};
  const float length = 2 * PixelsPerCm();
  for (const auto& [ratio, flags] : {std::pair{1.12f, ""}, std::pair{1.08f, "R"}}) {
    SCOPED_TRACE(ratio);
    const float rise = 0.5f * length * std::sqrt(ratio * ratio - 1);
    input->Swipes()->triggerWhenCriteriaMet = false;
    script.Frame({Finger(E::TouchDown, from)});
    script.Frame({Finger(E::TouchMove, from + Vec2{length / 2, rise})});
    script.Frame({Finger(E::TouchUp, from + Vec2{length, 0})});
    EXPECT_EQ(FlagsInLastFrame(), flags);
  }
}

TEST_F(SwipeTest, RecognizedWhileMovingAndOnlyOncePerStroke) {
  const Vec2 from{500, 900};
  script.Frame({Finger(E::TouchDown, from)});
  script.Frame({Finger(E::TouchMove, from + Vec2{0, -PixelsPerCm()})});
  EXPECT_EQ(FlagsInLastFrame(), "D");  // before the finger lifts
  EXPECT_GT(input->Swipes()->SwipeVelocity(), 0.0f);
  script.Frame({Finger(E::TouchMove, from + Vec2{0, -3 * PixelsPerCm()})});
  EXPECT_EQ(FlagsInLastFrame(), "");
  script.Frame({Finger(E::TouchUp, from + Vec2{0, -4 * PixelsPerCm()})});
  EXPECT_EQ(FlagsInLastFrame(), "");
  // The next stroke is recognised again.
  EXPECT_EQ(StrokeCm({1, 0}, 0.1f), "R");
}

TEST_F(SwipeTest, DisabledInputIgnoresSwipes) {
  input->SetEnabled(false);
  EXPECT_EQ(StrokeCm({-1, 0}, 0.1f), "");
  input->SetEnabled(true);
  EXPECT_EQ(StrokeCm({-1, 0}, 0.1f), "L");
}

TEST_F(SwipeTest, TextFormNamesDirectionVelocityAndPoints) {
  Stroke({100, 200}, {100, 400}, 0.25f);
  const std::string text = input->Swipes()->ToString();
  EXPECT_NE(text.find(", swipe direction: Up, swipe velocity: "), std::string::npos) << text;
  EXPECT_NE(text.find(", start point: (100, 200), end point: (100, 400)"), std::string::npos) << text;
}

eng::EngineConfig AppleTv() {
  eng::EngineConfig c;
  c.profile.os = eng::TargetOs::AppleTv;
  return c;
}

class TvSwipeTest : public SwipeTest {
 protected:
  TvSwipeTest() : SwipeTest(AppleTv()) {}
};

TEST_F(TvSwipeTest, TelevisionNeedsLongerStrokesAndWidensTheVerticalSectors) {
  EXPECT_EQ(StrokeCm({-0.15f, 0}, 0.1f), "");  // enough on a phone, not on a TV
  script.Frame();
  EXPECT_EQ(StrokeCm({-0.25f, 0}, 0.1f), "L");
  script.Frame();
  // 220 degrees clockwise is Left on a phone and Up on a TV.
  const double rad = -220.0 * std::numbers::pi / 180.0;
  EXPECT_EQ(StrokeCm({float(std::cos(rad)), float(std::sin(rad))}, 0.1f), "U");
}

}  // namespace
