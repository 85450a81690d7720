/*
 * Checks when the GUI becomes ready, how actions queued for that moment are run, and how the
 * platform flags follow the device profile. The base fixture adds a Gui object to an engine; a
 * derived one first writes a view list to a temporary folder, so that Load has scenes to wait for.
 * Nothing advances by itself: each test runs frames and looks at the state between them.
 */
#include "game/gui/Gui.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/loop/Engine.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/core/CoreTypes.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace {
using quarn::Gui;

class GuiTest : public testing::Test {
 protected:
  explicit GuiTest(eng::EngineConfig config = {}) : engine(config) {
    quarn::RegisterCoreTypes(engine);
    gui = &engine.CreateObject("Gui").Add<Gui>();
  }
  eng::Engine engine;
  Gui* gui = nullptr;
};

TEST_F(GuiTest, QueuedActionsWaitForReadyThenRunOnePerFrameInOrder) {
  std::string ran;
  gui->RunOnReady([&] { ran += "a"; });
  gui->RunOnReady([&] {
    ran += "b";
    gui->RunOnReady([&] { ran += "d"; });  // queued while the queue runs: picked up behind c
  });
  gui->RunOnReady([&] { ran += "c"; });
  engine.RunFrames(5);
  EXPECT_EQ(ran, "");  // nothing loads the GUI yet

  gui->Load();
  engine.RunUntil([&] { return gui->Ready(); }, 10);
  ASSERT_TRUE(gui->Ready());
  std::string perFrame;
  for (int i = 0; i < 5; ++i) {
    engine.RunFrame();
    // Stores the whole text so far, not just the new letter, so an idle frame shows as a repeat.
    // Here d was queued while b ran and comes fourth, and the fifth frame adds nothing.
    perFrame += ran + "|";
  }
  EXPECT_EQ(perFrame, "a|ab|abc|abcd|abcd|");

  gui->RunOnReady([&] { ran += "e"; });  // a finished queue starts again
  engine.RunFrame();
  EXPECT_EQ(ran, "abcde");
}

// Holds the folder in a base class because bases are built before members: as a member of
// GuiLoadTest it would not exist yet when the GuiTest base needs its path.
struct ContentFolder {
  quarn::test::SaveTempDir content;
};

// The folder comes first, so the engine is built with it as its content root.
class GuiLoadTest : private ContentFolder, public GuiTest {
 protected:
  // Static because it runs while the GuiTest base is still waiting for its argument.
  static eng::EngineConfig WithContent(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "gui");
    // The unnamed stream closes at the end of the statement, so the list is fully on disk before
    // the engine is built.
    std::ofstream(dir / "gui" / "GuiViewList.json")
        << R"({"Scenes":[{"Path":"gui/StartView.json","BuildIndex":7},{"Path":"gui/ShopView.json","BuildIndex":9}]})";
    eng::EngineConfig c;
    c.contentDir = dir.string();
    return c;
  }
  GuiLoadTest() : GuiTest(WithContent(content.Path())) {}
};

TEST_F(GuiLoadTest, ReadyComesAFrameAfterEveryListedSceneLoaded) {
  auto& scenes = engine.GetScenes();
  // Names and build indexes match the entries in the written view list, 7 and 9.
  scenes.Register("StartView", 7, [](eng::Engine& e, eng::Scene&) { e.CreateObject("StartView"); });
  scenes.Register("ShopView", 9, [](eng::Engine& e, eng::Scene&) { e.CreateObject("ShopView"); });
  gui->Load();
  int loadedAt = -1, readyAt = -1;
  for (int frame = 0; frame < 10 && readyAt < 0; ++frame) {
    engine.RunFrame();
    // Both conditions are sampled after the same frame, so readiness in the very frame of the last
    // load would give equal numbers and fail the check below.
    if (loadedAt < 0 && scenes.IsLoaded("StartView") && scenes.IsLoaded("ShopView")) loadedAt = frame;
    if (gui->Ready()) readyAt = frame;
  }
  ASSERT_GE(loadedAt, 0);
  EXPECT_EQ(readyAt, loadedAt + 1);
}

TEST(GuiPlatform, FlagsFollowTheDevice) {
  struct Case {
    eng::TargetOs os;
    bool touch;
    bool android, ios, appleTv, androidTv, tv;
  };
  for (const Case c : {Case{eng::TargetOs::Android, true, true, false, false, false, false},
                       Case{eng::TargetOs::AndroidTv, false, true, false, false, true, true},
                       Case{eng::TargetOs::AppleTv, false, false, false, true, false, true},
                       Case{eng::TargetOs::Ios, true, false, true, false, false, false}}) {
    eng::EngineConfig config;
    config.profile.os = c.os;
    config.profile.touchSupported = c.touch;
    // The flags are static calls without an engine argument, so each row builds its own engine to
    // change their answers.
    eng::Engine engine(config);
    SCOPED_TRACE(int(c.os));
    EXPECT_EQ(Gui::Android(), c.android);
    EXPECT_EQ(Gui::iOS(), c.ios);
    EXPECT_EQ(Gui::AppleTV(), c.appleTv);
    EXPECT_EQ(Gui::AndroidTV(), c.androidTv);
    EXPECT_EQ(Gui::TV(), c.tv);
    EXPECT_EQ(Gui::Touchable(), !c.tv);
  }
}

}  // namespace
