/*
 * Takes the wheel through a whole game session: opening it sets the next lucky time, a tap starts
 * the spin, and the end of the spin grants the prize and starts the run. The tests move time by
 * frames, 60 to the second, so the checks before, during and after the eight-second spin depend on
 * the frame counts between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/core/GameVars.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/GuiTextLayout.hpp"
#include "game/gui/Localization.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/screens/WheelView.hpp"
#include "tests/game/screens/ScreenSession.hpp"
#include "tests/game/screens/ShopTestKit.hpp"

namespace quarn::test {
namespace {

TEST(WheelView, ASpinGrantsTheChosenPrizeStartsTheRunAndPlayClosesTheWheel) {
  // Several seeds vary the draw, so that the chicken and the power-ups both have a chance to come
  // up; which prize a seed gives is not fixed here.
  for (int seed : {1, 2, 3, 4}) {
    ScreenSession<WheelView> s("WheelView", seed);
    ASSERT_TRUE(s.view) << "the wheel's screen is loaded with the GUI";
    // Read before the wheel opens, because the cooldown counts from the opening and not from the
    // spin. One second of tolerance covers the gap between the two clock readings.
    const eng::DateTime opened = s.g.engine.WallClock().Now();
    s.view->ShowAnimated();
    EXPECT_NEAR((SaveGame::Instance().NextLuckyTime() - opened).TotalSeconds(),
                GameVars::LuckyTimeCooldown.TotalSeconds(), 1.0);
    EXPECT_FALSE(s.g.game().Started);
    s.g.input.Frames(2);
    // Fatal, since both sound sources are dereferenced in the checks that follow.
    ASSERT_TRUE(s.view->Loop.Get() && s.view->Spin.Get());
    EXPECT_TRUE(s.view->Loop->IsPlaying()) << "the idle tune";
    s.Tap(*s.view->SpinButton());
    ASSERT_TRUE(s.view->Spinning());
    s.g.input.Frames(60 * 4);
    EXPECT_TRUE(s.view->Spinning()) << "a spin lasts eight seconds";
    EXPECT_FALSE(s.view->Loop->IsPlaying());
    EXPECT_TRUE(s.view->Spin->IsPlaying()) << "the wheel turns audibly";
    EXPECT_FALSE(s.g.game().Started);
    // With the 240 frames before, this makes 490. The spin ends at 480, which leaves ten frames
    // for the prize to be granted and the sound to stop.
    s.g.input.Frames(60 * 4 + 10);
    ASSERT_FALSE(s.view->Spinning());
    EXPECT_FALSE(s.view->Spin->IsPlaying());
    const std::string prize(s.view->LastSpin().Prize());
    EXPECT_TRUE(s.g.game().Started) << prize;
    // The chicken belongs to the run itself, while the other prizes are items that must be active
    // on the digger, so each kind is checked where its effect is held.
    if (prize == "Chicken") {
      EXPECT_TRUE(s.g.game().Chicken.Get()) << "seed " << seed;
    } else {
      ItemDef* item = s.g.game().GetItem(prize);
      ASSERT_TRUE(item && s.g.game().Digger.Get());
      EXPECT_TRUE(item->IsActive(*s.g.game().Digger.Get())) << prize;
    }
    EXPECT_TRUE(s.view->Visible()) << "the reward stays up over the started run";
    // The button closes the wheel over a run that has already begun, so Started must still be true
    // afterwards.
    s.Tap(*s.view->RestartButton());
    s.g.input.Frames(2);
    EXPECT_FALSE(s.view->Visible());
    EXPECT_TRUE(s.g.game().Started);
  }
}

TEST(WheelView, PicturesOfTheWheelInEnglishAndArabicWithEveryTextInsideItsPlate) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    // The seed is the same at both sizes, so the picture size is the only thing varied.
    ScreenSession<WheelView> s("WheelView", 3, w, h);
    ASSERT_TRUE(s.view);
    ScreenCamera camera(s.g, w, h);
    const std::string& size = camera.size;
    s.view->ShowAnimated();
    for (const char* language : {"English", "Arabic"}) {
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      ExpectTextsFit(s.view->Owner(), {8.6f, 15}, std::string(language) + " " + size);
      camera.Shoot("wheel-" + std::string(language));
    }
    s.Tap(*s.view->SpinButton());
    s.g.input.Frames(60 * 3);
    camera.Shoot("wheel-spinning");
    // Three seconds catch the wheel in mid-turn; six more make nine, past the eight-second spin,
    // so the reward is up for the next pictures.
    s.g.input.Frames(60 * 6);
    for (const char* language : {"English", "Arabic"}) {
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      ExpectTextsFit(s.view->Owner(), {8.6f, 15}, std::string(language) + " reward " + size);
      camera.Shoot("wheel-reward-" + std::string(language));
    }
  }
}

}  // namespace
}  // namespace quarn::test
