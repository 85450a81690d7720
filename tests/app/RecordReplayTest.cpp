/*
 * Checks that a session driven by recorded input can be repeated exactly. RunSession builds a
 * fresh engine with a fixed seed, feeds it from a script, a recording or nothing, and returns a
 * state hash per frame plus a digest of the input. The first test records a scripted run, passes
 * the recording through its text form and compares the replay with the live run. The other two
 * work on the text form alone: a round trip of many event kinds, and malformed fields that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/InputRecording.hpp"
#include "app/InputTap.hpp"
#include "app/ReplayInput.hpp"
#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/debug/TestScene.hpp"

namespace quarn {
namespace {

// The hashes cover the engine's state and the digest the input, so a mismatch shows which of the
// two went apart.
struct Session {
  std::vector<uint64_t> hashes;  // after each frame
  uint64_t digest = 0;
};

// Runs the first scene for `frames` frames, fed by the script or by a replay, recording if asked.
Session RunSession(int frames, const std::function<void(eng::ScriptedInput&)>& script,
                   const InputRecording* replay, InputRecording* record) {
  eng::EngineConfig cfg;
  cfg.seed = 3;
  eng::Engine engine(cfg);
  TestScene::Register(engine);
  engine.GetScenes().LoadFirstNow();
  eng::HeadlessHost host(engine);
  std::optional<ReplayInput> replayInput;
  // The host is handed the address of the replay inside the optional, which therefore has to stay
  // in place until the last frame has run.
  if (replay) host.SetInputSource(&replayInput.emplace(*replay));
  if (script) script(host.Script());
  // With a null record the tap still gives a digest, which the replayed and idle runs depend on.
  InputTap tap(engine, host, record);
  Session s;
  // Without a replay the delta climbs from 0.0167 s at f = 0 to 0.0219 s at f = 4, then starts
  // over.
  for (int f = 0; f < frames; ++f) {
    // Uneven deltas, as a window gives them: a replay must reproduce each one.
    const double dt = replayInput ? replayInput->NextDelta() : 1.0 / 60 + (f % 5) * 0.0013;
    // The tap is told the very delta that RunFrame then uses; a different one would make the
    // recording replay other steps.
    tap.BeginFrame(dt);
    engine.RunFrame(dt);
    s.hashes.push_back(engine.StateHash());
  }
  s.digest = tap.Digest().Value();
  return s;
}

void Play(eng::ScriptedInput& s) {
  // The 180 live deltas add up to about 3.47 s, well past 1.2 s, the last fixed time in this
  // script.
  s.At(0.3).Tap({200, 1500});
  s.At(0.8).Press(eng::ControllerAction::Left).Press(eng::ControllerAction::Up);
  s.At(1.2).Swipe(eng::SwipeDirection::Right, 1.5f, 0.2, {700, 400}).Background(0.5).Rotate();
  s.Connect(1, "Pad")
      .PadDown(1, eng::PadButton::DPadDown)
      .Wait(0.1)
      .PadUp(1, eng::PadButton::DPadDown)
      .Disconnect(1);
}

TEST(RecordReplay, AReplayOfTheSavedFileMatchesTheSessionFrameForFrame) {
  InputRecording recorded;
  const Session live = RunSession(180, Play, nullptr, &recorded);
  InputRecording loaded;
  std::string error;
  ASSERT_TRUE(loaded.FromText(recorded.ToText(), error)) << error;
  ASSERT_EQ(loaded.frames.size(), 180u);
  // No script here: the loaded recording is the sole source of both events and deltas.
  const Session replayed = RunSession(180, nullptr, &loaded, nullptr);
  EXPECT_EQ(live.digest, replayed.digest);
  ASSERT_EQ(live.hashes.size(), replayed.hashes.size());
  for (size_t i = 0; i < live.hashes.size(); ++i)
    ASSERT_EQ(live.hashes[i], replayed.hashes[i]) << "frame " << i + 1;
  // The input really moved the scene: without it the run ends elsewhere.
  const Session idle = RunSession(180, nullptr, nullptr, nullptr);
  EXPECT_NE(idle.hashes.back(), live.hashes.back());
  EXPECT_NE(idle.digest, live.digest);
}

TEST(RecordReplay, EveryKindOfEventSurvivesTheFile) {
  InputRecording r;
  r.seed = -7;
  r.startDate = "2024-02-29T23:59";
  r.screenWidth = 540;
  r.screenHeight = 960;
  r.dpi = 96.5f;
  using E = eng::InputEvent;
  using T = eng::InputEventType;
  E joy;
  joy.type = T::JoystickButtonDown, joy.id = 2, joy.button = 7;
  // The sum 0.1 + 0.2 is 0.30000000000000004 as a double, so text with too few digits would fail
  // the exact comparison below.
  r.frames.push_back({0.1 + 0.2,
                      {E::TouchAt(T::TouchDown, 1, {0.1f, 1919.9f}), E::Mouse(T::MouseMove, 0, {-3, 4}),
                       E::KeyEvent(T::KeyUp, eng::Key::F11), joy}});
  // A frame without events must survive too, since its delta is part of the timing.
  r.frames.push_back({1e-9, {}});
  r.frames.push_back(
      {0.25,
       {E::Pad(T::PadButtonDown, 2, eng::PadButton::Start), E::Axis(2, eng::PadAxis::LeftY, -0.3f),
        E::Controller(T::ControllerConnected, 2, "Pad \"Pro\"", "PS5"), E::Screen(960, 540, 96.5f),
        E::Host(T::FocusLost), E::Host(T::Quit)}});
  InputRecording back;
  std::string error;
  ASSERT_TRUE(back.FromText(r.ToText(), error)) << error;
  EXPECT_EQ(back.seed, -7);
  EXPECT_EQ(back.startDate, "2024-02-29T23:59");
  EXPECT_EQ(back.screenWidth, 540);
  EXPECT_EQ(back.dpi, 96.5f);
  ASSERT_EQ(back.frames.size(), 3u);
  EXPECT_EQ(back.frames[0].realDelta, 0.1 + 0.2);  // bit for bit
  EXPECT_EQ(back.frames[1].realDelta, 1e-9);
  // Equal digests stand in for comparing the deltas and events of the three frames field by field.
  InputDigest a, b;
  for (size_t i = 0; i < 3; ++i) {
    a.AddFrame(r.frames[i].realDelta, r.frames[i].events);
    b.AddFrame(back.frames[i].realDelta, back.frames[i].events);
  }
  EXPECT_EQ(a.Value(), b.Value());
  EXPECT_EQ(back.frames[2].events[2].name, "Pad \"Pro\"");
}

TEST(RecordReplay, BrokenFieldsAreRefusedAndLeaveTheRecordingEmpty) {
  // Stops right after the "frames" key: each case supplies the value and the loop adds the closing
  // brace, so the value is the only thing that differs.
  const std::string head =
      R"({"format":"quarn-input","version":1,"seed":1,"date":"2026-06-01T12:00","screen":[10,10],"dpi":96,"frames":)";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[[0.1,[{\"type\":\"KeyDown\",\"key\":\"F12\"}]]]", "'key'"},
      {"[[0.1,[{\"type\":\"TouchDown\",\"id\":0,\"x\":1}]]]", "'y'"},
      {"[[0.1,[{\"type\":\"TouchDown\",\"id\":0,\"x\":1,\"y\":1e300}]]]", "'y' is out of range"},
      {"[[0.1,[{\"type\":\"PadAxisMotion\",\"id\":0,\"axis\":\"LeftX\",\"value\":2}]]]", "'value'"},
      {"[[0.1,[{\"type\":\"ControllerConnected\",\"id\":0,\"name\":\"" + std::string(300, 'x') +
           "\",\"kind\":\"\"}]]]",
       "'name' is too long"},
      {"[[0.1,[{\"type\":\"ScreenChanged\",\"width\":100000,\"height\":1,\"dpi\":1}]]]", "'width'"},
      {"[[\"0.1\"]]", "'delta'"},
      {"[[0.1,2,3]]", "not [delta]"},
      {"{}", "'frames'"},
  };
  for (const auto& [frames, reason] : cases) {
    InputRecording r;
    std::string error;
    EXPECT_FALSE(r.FromText(head + frames + "}", error)) << frames;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_TRUE(r.frames.empty());
  }
  // The sign-in answer is optional (older recordings signed in at once) but must be one of the four.
  InputRecording r;
  // One recording is loaded three times, which also shows that a refused load does not spoil the
  // next one.
  std::string error;
  ASSERT_TRUE(r.FromText(head + "[]}", error)) << error;
  EXPECT_EQ(r.signIn, "accept");
  EXPECT_FALSE(r.FromText(head + R"([], "sign_in": "maybe"})", error));
  EXPECT_NE(error.find("'sign_in'"), std::string::npos) << error;
  ASSERT_TRUE(r.FromText(head + R"([], "sign_in": "ask"})", error)) << error;
  EXPECT_EQ(r.signIn, "ask");
}

}  // namespace
}  // namespace quarn
