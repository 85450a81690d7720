/*
 * Checks the GUI helpers at two levels. The pure functions for times, device checks, hashes and
 * shuffling are called directly and compared with fixed results. The components for layout,
 * countdown and single-view display live in a GuiKit, where a test builds objects, steps frames
 * through the kit's script and then reads the state back. Each of those tests makes its own kit,
 * so no scene state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Random.hpp"
#include "engine/platform/TimeSpan.hpp"
#include "engine/platform/Utf16.hpp"
#include "engine/platform/WallClock.hpp"
#include "game/gui/BoundingBox.hpp"
#include "game/gui/DateTimeCountDown.hpp"
#include "game/gui/ExtendList.hpp"
#include "game/gui/ExtendString.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/TextSource.hpp"
#include "game/gui/Util.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace {
using quarn::Util;

TEST(GuiUtil, NiceTimeShowsTheTwoLargestUnits) {
  auto abbr = [](std::string_view term) -> std::string {
    return term == "DayAbbr" ? "d" : term == "HourAbbr" ? "h" : term == "MinuteAbbr" ? "m" : "s";
  };
  // The second unit is the one directly below the largest, and a zero there is left out instead of
  // replaced by a smaller unit. 90061 is 1 day, 1 hour, 1 minute and 1 second and gives "1d 1h";
  // two days and 59 seconds give just "2d". With nothing left to show, as for 59 without seconds,
  // the text is empty.
  struct Case {
    double seconds;
    bool withoutSeconds;
    const char* text;
  } cases[] = {{90061, false, "1d 1h"},
               {3660, false, "1h 1m"},
               {65, false, "1m 5s"},
               {3600, false, "1h"},
               {86400 * 2 + 59, false, "2d"},
               {59, true, ""},
               {59, false, "59s"},
               {65, true, "1m"},
               {0, false, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(Util::GetNiceTime(c.seconds, c.withoutSeconds, abbr), c.text) << c.seconds;
}

TEST(GuiUtil, DeviceChecks) {
  eng::PlatformProfile device;
  EXPECT_FALSE(Util::IsLowPerformanceDevice(device));
  device.gpuName = "ARM Mali-T720 MaliT720";
  EXPECT_TRUE(Util::IsLowPerformanceDevice(device));
  device.gpuName = "Mali-G76";
  EXPECT_FALSE(Util::UseMultipleRenderTargets(device));
  device.gpuName = "Adreno 640";
  EXPECT_TRUE(Util::UseMultipleRenderTargets(device));
  // The GPU name is still the Adreno that passed just above, so the render target count alone
  // turns the answer to false.
  device.renderTargetCount = 1;
  EXPECT_FALSE(Util::UseMultipleRenderTargets(device));
}

TEST(ExtendStringTest, HashesAndCapitals) {
  // The operands are unsigned so that the product wraps modulo 2^32; in signed arithmetic the same
  // overflow would be undefined.
  EXPECT_EQ(quarn::ExtendString::MyGetHashCode(std::string_view("")), int32_t(5381u + 5381u * 1566083941u));
  // The UTF-8 overload has to agree with the hash over UTF-16 units. The accented name guards
  // this, as its letters take more than one byte and hashing raw bytes would see different input.
  for (const char* name : {"Coins", "HardCurrency", "a", "Ünïcödé"})
    EXPECT_EQ(quarn::ExtendString::MyGetHashCode(std::string_view(name)),
              quarn::ExtendString::GetHashCodeNet46(eng::Utf16::FromUtf8(name)))
        << name;
  // Worked out: 97 * 31 + 98 = 3105 for "ab", and 3105 * 31 + 99 = 96354 for "abc".
  EXPECT_EQ(quarn::ExtendString::GetHashCodeNet35(u"ab"), int32_t('a' * 31 + 'b'));
  EXPECT_EQ(quarn::ExtendString::GetHashCodeNet35(u"abc"), int32_t(('a' * 31 + 'b') * 31 + 'c'));
  EXPECT_EQ(quarn::ExtendString::ToCamelCase("ivy"), "Ivy");
}

TEST(ExtendListTest, ShuffleKeepsEveryElementAndFollowsTheStream) {
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  // Two generators with the same seed must give the same order, which shows that the shuffle draws
  // its randomness from the generator passed in.
  eng::Random r1, r2;
  r1.Seed(7);
  r2.Seed(7);
  quarn::ExtendList::Shuffle(a, r1);
  quarn::ExtendList::Shuffle(b, r2);
  EXPECT_EQ(a, b);
  // A fair shuffle of eight elements may return the original order once in 40320 times, so this
  // check depends on the seed chosen above. Sorting comes afterwards because it destroys the order
  // being compared.
  EXPECT_NE(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// A 16:9 design rectangle on a 4:3 screen, aligned to the top: scaled to the width, moved up.
TEST(BoundingBoxTest, ANarrowerScreenFitsTheWidthAndAlignsTheTop) {
  eng::EngineConfig c;
  c.screenWidth = 1600;
  c.screenHeight = 1200;
  quarn::test::GuiKit kit(c);
  quarn::GuiView& view = kit.Make("screen", nullptr, {0, 0, 0}, {9, 16}, [&](eng::SceneObject& o) {
    eng::SceneObject& r = kit.engine.CreateObject("Bounds", &o);
    // The scale of the "Bounds" object is the design rectangle itself, 16 units wide and 9 high.
    r.GetTransform().SetLocalScale({16, 9, 1});
    auto& b = r.Add<quarn::BoundingBox>();
    b.VerticalAlignment = quarn::BoundingBox::VAlign::Top;
  });
  view.ZIndex = 3;
  view.Show();
  kit.gui->Load();
  kit.engine.RunUntil([&] { return kit.gui->Ready(); }, 10);
  kit.script.Frames(4);
  auto* box = view.Owner().Child("Bounds")->Get<quarn::BoundingBox>();
  EXPECT_EQ(box->LayoutCount(), 1);
  const eng::Transform& t = view.Owner().GetTransform();
  const float o = (16.0f * 4 / 3) / 16;  // the camera is 21.3 units wide at 4:3
  EXPECT_NEAR(t.LocalScale().x, o, 1e-4f);
  // In numbers: the scale is 21.33 / 16 = 1.333, so the rectangle becomes 12 units high in a
  // camera 16 units high. Centred, its top would be at 6; moving it up by 1.333 * (12 - 9) * 0.5 =
  // 2 brings it to the camera's top at 8.
  EXPECT_NEAR(t.Position().y, o * (16 / (4.0f / 3) - 9) * 0.5f, 1e-3f);  // the tops meet
  EXPECT_FLOAT_EQ(t.Position().z, -3.0f);
  kit.Events({eng::InputEvent::Screen(1200, 1600, 420)});  // turned: laid out again, once
  kit.script.Frames(4);
  EXPECT_EQ(box->LayoutCount(), 2);
}

TEST(DateTimeCountDownTest, ShowsTheTimeLeftAndEndsOnce) {
  quarn::test::GuiKit kit;
  eng::SceneObject& o = kit.engine.CreateObject("Offer", kit.root);
  o.Add<quarn::GuiText>();
  auto& text = o.Add<quarn::TextSource>();
  text.SetText("Ends in {t}");
  text.Placeholders.push_back({});
  text.Placeholders.back().Key = "t";
  auto& countdown = o.Add<quarn::DateTimeCountDown>();
  countdown.m_Text = &text;
  int ended = 0;
  // The extra half second keeps the remaining time above 65 seconds after the first frame, so the
  // text is still "1m 5s".
  countdown.Setup(kit.engine.WallClock().Now() + eng::TimeSpan::FromSeconds(65.5), [&] { ++ended; });
  kit.script.Frame();
  EXPECT_EQ(text.Target()->Text(), "Ends in 1m 5s");
  // The argument is in hours: 70 seconds, more than the 65.5 that were left. Several frames follow
  // so that an end action repeated per frame would raise the count above one.
  kit.engine.AdvanceWallClock(70.0 / 3600);
  kit.script.Frames(3);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(countdown.Ended());
}

}  // namespace

namespace {

TEST(GuiOnlyVisibleView, MovesOneViewToTheSingleLayerAndBack) {
  quarn::test::GuiKit kit;
  const int ui = quarn::Gui::kUILayer, single = quarn::Gui::kUISingleLayer;
  quarn::GuiView& view = kit.Make("dialog", nullptr, {0, 0, 0}, {4, 4}, [&](eng::SceneObject& o) {
    // The art is put on the UI layer, while Make puts the view's own object on the hit-test layer.
    // That difference lets the test see which of the two is moved.
    kit.engine.CreateObject("Art", &o).SetLayer(ui);
  });
  eng::SceneObject& art = *view.Owner().Child("Art");
  kit.gui->SetOnlyVisibleView(&view);
  EXPECT_EQ(art.Layer(), single);
  EXPECT_EQ(view.Owner().Layer(), quarn::Gui::kGuiLayer);  // only objects of the UI layer move
  // The camera's mask changes together with the layers, so objects still on the UI layer are no
  // longer drawn.
  EXPECT_EQ(kit.camera->CullingMask, eng::Engine::LayerMask(single));
  kit.gui->SetOnlyVisibleView(nullptr);
  EXPECT_EQ(art.Layer(), ui);
  EXPECT_EQ(kit.camera->CullingMask, eng::Engine::LayerMask(ui));
}

}  // namespace
