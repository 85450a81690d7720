/*
 * Steps an Engine frame by frame to pin down when scene changes and queued main-thread jobs take
 * effect. A scene is registered as a name with a builder function. Additive loads and unloads of
 * known scenes are requests that the next RunFrame completes, while LoadFirstNow and ReloadFirst
 * do their work within the call.
 */
#include <gtest/gtest.h>

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/scene/AsyncOp.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scenes.hpp"
#include "tests/helpers/Trace.hpp"

namespace {
using namespace eng;
using testing_support::Recorder;
using testing_support::Trace;

TEST(Scenes, AdditiveLoadCompletesInALaterFrameAndWakesTheSceneTogether) {
  Trace t;
  // Set before any scene is built, so that the recorders' callbacks end up in this trace.
  Trace::sink = &t;
  Engine e;
  e.GetScenes().Register("Character", [](Engine& eng, Scene&) {
    SceneObject& root = eng.CreateObject("Digger");
    root.Add<Recorder>("digger");
    eng.CreateObject("Rig", &root).Add<Recorder>("rig");
  });
  AsyncOp op = e.GetScenes().LoadAdditiveAsync("Character");
  EXPECT_FALSE(op.IsDone());
  EXPECT_FALSE(e.GetScenes().IsLoaded("Character"));
  EXPECT_EQ(t.Joined(), "");
  e.RunFrame();
  EXPECT_TRUE(op.IsDone());
  ASSERT_NE(e.GetScenes().Get("Character"), nullptr);
  // Rig was created as a child of Digger, so it does not count as a root.
  EXPECT_EQ(e.GetScenes().Get("Character")->RootObjects().size(), 1u);
  // The whole scene exists before the first OnCreate runs.
  EXPECT_EQ(t.Joined(), "digger.Create digger.Enable rig.Create rig.Enable digger.Start rig.Start");
  // Only one scene was loaded here; the other was there from the start.
  EXPECT_EQ(e.GetScenes().Count(), 2);
}

TEST(Scenes, UnloadNullsRefsAndUnknownScenesFailWithAnError) {
  TestLog log;
  Engine e;
  e.GetScenes().Register("Dragon", [](Engine& eng, Scene&) { eng.CreateObject("Dragon"); });
  e.GetScenes().LoadAdditiveAsync("Dragon");
  e.RunFrame();
  Ref<SceneObject> dragon(e.Find("Dragon"));
  ASSERT_TRUE(dragon);
  AsyncOp unload = e.GetScenes().UnloadAsync("Dragon");
  e.RunFrame();
  EXPECT_TRUE(unload.IsDone());
  EXPECT_FALSE(dragon);
  EXPECT_FALSE(e.GetScenes().IsLoaded("Dragon"));
  // A name that was never registered finishes at once, without a frame. IsDone alone therefore
  // does not mean success, and callers have to look at Failed as well.
  AsyncOp missing = e.GetScenes().LoadAdditiveAsync("DragonHalloween");
  EXPECT_TRUE(missing.IsDone());
  EXPECT_TRUE(missing.Failed());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Scenes, ReloadFirstKeepsKeepAliveObjectsAndRebuildsTheFirstScene) {
  Engine e;
  int builds = 0;
  e.GetScenes().Register("Main", [&](Engine& eng, Scene&) {
    ++builds;
    eng.CreateObject("Game");
  });
  e.GetScenes().LoadFirstNow();
  SceneObject& runner = e.CreateObject("MainThreadRunner");
  // The builder does not create this object, so only the keep-alive mark can carry it through the
  // reload. Comparing addresses below proves it is the same object.
  e.SetKeepAlive(runner);
  Ref<SceneObject> oldGame(e.Find("Game"));
  e.GetScenes().ReloadFirst();
  EXPECT_FALSE(oldGame);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(e.Find("Game"), nullptr);
  EXPECT_EQ(e.Find("MainThreadRunner"), &runner);
  // Checked again after a frame, in case a destruction was merely postponed.
  e.RunFrame();
  EXPECT_EQ(e.Find("MainThreadRunner"), &runner);
}

TEST(MainThreadJobs, TwoJobsQueuedInOneFrameRunOnConsecutiveFrames) {
  Engine e;
  std::vector<uint64_t> ranAt;
  e.MainQueue().Push([&] { ranAt.push_back(e.FrameCount()); });
  e.MainQueue().Push([&] { ranAt.push_back(e.FrameCount()); });
  // Both jobs are waiting before the first frame, yet each frame takes one. The third frame shows
  // that neither runs again.
  e.RunFrames(3);
  // The queue runs in the input phase, before the frame counter moves on.
  EXPECT_EQ(ranAt, (std::vector<uint64_t>{0, 1}));
}

}  // namespace
