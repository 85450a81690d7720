/*
 * Drives the character screens through a running game with simulated touches and checks what the
 * player would hear and see. ScreenSession supplies the game and the view under test; each step
 * taps or hits something, runs frames so that animations and fades can finish, and then reads the
 * state. The tests cover the handover between the grid's tune and the tower's ambience, the
 * highlight of a pressed picture, and the banner that names a character on trial.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundSource.hpp"
#include "game/core/AudioSourceController.hpp"
#include "game/core/GameVars.hpp"
#include "game/core/Music.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/WatchAdCube.hpp"
#include "game/screens/CharacterBuyView.hpp"
#include "game/screens/CharacterDealMessageView.hpp"
#include "game/screens/CharacterDealView.hpp"
#include "game/screens/CharacterOverlay.hpp"
#include "game/screens/CharacterSelectItem.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/StartView.hpp"
#include "game/screens/TryCharacterView.hpp"
#include "game/world/World.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {
namespace {

// Does not check for null; the test asserts that Loop exists before calling this.
eng::SoundSource& Tune(CharacterSelectView& grid) {
  return *grid.Loop->Audio.Get();
}

// True if either the day or the night ambience plays; a source that is not there is skipped.
bool Ambience(Music& music) {
  for (eng::SoundSource* s : {music.AmbientDay.Get(), music.AmbientNight.Get()})
    if (s && s->IsPlaying()) return true;
  return false;
}

// The grid plays its own tune while it is up; the tower's ambience makes way and comes back after.
TEST(CharacterGrid, ItsTunePlaysWhileItIsUpAndTheTowersAmbienceReturnsAfter) {
  ScreenSession<CharacterSelectView> s("CharacterSelect");
  ASSERT_TRUE(s.view && s.view->Loop.Get());
  Music* music = s.g.engine.FindFirstLive<Music>();
  ASSERT_TRUE(music);
  // The ambience has to be heard first, otherwise its silence under the grid would prove nothing.
  ASSERT_GT(s.g.RunUntil([&] { return Ambience(*music); }, 300), 0);
  EXPECT_FALSE(Tune(*s.view).IsPlaying());

  auto* start = Gui::Views().Get<StartView>("StartView");
  ASSERT_TRUE(start && start->Visible());
  s.Tap(*start->CharactersButton);
  // Gives the screen change and the fade between the two sounds time to finish.
  s.g.input.Frames(60);
  ASSERT_TRUE(s.view->Visible());
  EXPECT_TRUE(Tune(*s.view).IsPlaying());
  EXPECT_FLOAT_EQ(Tune(*s.view).Volume(), 1.0f);
  EXPECT_FALSE(Ambience(*music));

  s.Tap(*s.view->BackButton);
  s.g.input.Frames(60);
  EXPECT_FALSE(s.view->Visible());
  EXPECT_FALSE(Tune(*s.view).IsPlaying());
  // The tune must have faded to 0 as well as stopped.
  EXPECT_FLOAT_EQ(Tune(*s.view).Volume(), 0.0f);
  EXPECT_TRUE(Ambience(*music));
}

// The picture's button has no face: its highlight lights the ring of the picture's frame.
TEST(CharacterGrid, APressedPictureLightsItsFrameRingUntilItIsLetGo) {
  ScreenSession<CharacterSelectView> s("CharacterSelect");
  ASSERT_TRUE(s.view);
  s.view->ShowAnimated();
  s.g.input.Frames(30);
  CharacterSelectItem& sable = *s.view->GetCharacterSelectItem("Sable");
  // Looks the panel up anew and returns its colour by value, so unlit below keeps the colour from
  // before the press.
  auto ring = [&] {
    return sable.Frame->FindInTree("Top", eng::IncludeInactive::Yes)->Get<GuiPanel>()->Color;
  };
  const eng::Rgba unlit = ring();
  EXPECT_FALSE(sable.FrameLit());
  // Touches are given in screen coordinates, so the button's world position is projected through
  // the GUI camera.
  const eng::Vec3 p =
      Gui::Instance().GuiCamera->WorldToScreenPoint(sable.SelectButton->Owner().GetTransform().Position());
  s.g.input.Frame({Finger(eng::InputEventType::TouchDown, {p.x, p.y})});
  s.g.input.Frames(1);
  EXPECT_TRUE(sable.FrameLit());
  EXPECT_EQ(ring(), sable.HighlightColor);
  EXPECT_FALSE(s.view->GetCharacterSelectItem("Lark")->FrameLit()) << "only the pressed picture";
  s.g.input.Frame({Finger(eng::InputEventType::TouchUp, {p.x, p.y})});
  s.g.input.Frames(1);
  // Letting go at the same point completes a tap, which opens the buy view as well as ending the
  // highlight.
  EXPECT_TRUE(Gui::Views().Get<CharacterBuyView>("CharacterBuy")->Visible());
  EXPECT_FALSE(sable.FrameLit());
  EXPECT_EQ(ring(), unlit);
}

// A character tried after a video is named by the banner at the start of her run; her death offers her
// deal, which takes the banner away.
TEST(CharacterGrid, ATriedCharacterIsNamedByTheBannerUntilHerDealHidesIt) {
  ScreenSession<TryCharacterView> s("TryCharacterView", 1, 1080, 1920, [](SaveGame& save) {
    // Puts the save exactly at the lowest level count for which a character may be tried.
    save.SetTotalLevelCount(GameVars::TryCharacterMinimumLvlCount);
  });
  ASSERT_TRUE(s.view);
  World& world = World::Instance();
  auto* cube = dynamic_cast<WatchAdCube*>(world.GetTile(world.NormalizeCoord({0, 3, 3})));
  ASSERT_TRUE(cube);
  // Unlike the other waits this one accepts 0, since the button may be there before a frame has
  // run.
  ASSERT_GT(s.g.RunUntil([&] { return s.view->InUse() != nullptr; }, 300), -1);
  auto* banner = Gui::Views().Get<CharacterDealMessageView>("CharacterDealMessage");
  ASSERT_TRUE(banner);

  // Backing out tries nobody and names nobody.
  cube->OnHit({0, -1, 0}, s.g.game().Digger.Get(), nullptr);
  ASSERT_TRUE(s.view->Visible());
  s.g.input.Frames(30);
  s.Tap(*s.view->BackButton);
  s.g.input.Frames(30);
  EXPECT_FALSE(s.view->Visible());
  EXPECT_FALSE(banner->Visible());

  s.view->ShowAnimated();
  // Read once the screen is showing and before the tap, as the name to expect from here on.
  const std::string chosen = s.view->Character();
  s.g.input.Frames(30);
  s.Tap(*s.view->InUse());
  ASSERT_GT(s.g.RunUntil([&] { return banner->Visible(); }, 900), 0);
  EXPECT_TRUE(s.view->Hiding()) << "as the try screen goes";
  EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), chosen);
  // Searches for the name inside the text, because the banner may say more than that.
  EXPECT_NE(banner->Name->ActualText().find(CharacterOverlay::DisplayName(chosen)), std::string::npos)
      << banner->Name->ActualText();
  Game& game = s.g.game();
  // The save names the new character at once, but the digger in the world is replaced some frames
  // later.
  ASSERT_GT(s.g.RunUntil([&] { return game.Digger.Get() && game.Digger->Owner().Name() == chosen; }, 300), 0);
  // Waiting alone must not hide the banner, because the run has not started.
  s.g.input.Frames(300);
  EXPECT_TRUE(banner->Visible()) << "she has not set off yet";

  // The swipe starts the run; only then does the hit below count as a death that brings up her
  // deal.
  s.g.SwipeDown();
  s.g.input.Frames(30);
  ASSERT_TRUE(game.Started);
  game.Digger->OnHit({0, -1, 0}, nullptr, nullptr);
  auto* deal = Gui::Views().Get<CharacterDealView>("CharacterDeal");
  ASSERT_GT(s.g.RunUntil([&] { return deal->Visible(); }, 300), 0);
  s.g.input.Frames(30);
  EXPECT_FALSE(banner->Visible());
  // Closes the deal through its own button and checks that it really goes.
  s.Tap(*deal->ResetButton);
  ASSERT_GT(s.g.RunUntil([&] { return !deal->Visible(); }, 120), 0);
}

}  // namespace
}  // namespace quarn::test
