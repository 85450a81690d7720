/*
 * Drives the character grid and the buy, get, free, deal and try screens with simulated taps, keys
 * and frames, then checks what is visible, what the save holds and which character the game runs.
 * Tests start from a session on one named view, with an optional callback that seeds the save; the
 * cube test builds MainGame itself because it also sets the date. The other screens are fetched by
 * name from the GUI, and several borrow a picture from the grid, so the grid's own state matters
 * to them. Frames must run between a tap and its checks, since screens move, hide and restart the
 * game over time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/StoreSandbox.hpp"
#include "game/core/GameVars.hpp"
#include "game/effects/GameArt.hpp"
#include "game/enemies/Ending.hpp"
#include "game/gui/Localization.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/WatchAdCube.hpp"
#include "game/progression/Characters.hpp"
#include "game/screens/CharacterBuyView.hpp"
#include "game/screens/CharacterDealMessageView.hpp"
#include "game/screens/CharacterDealView.hpp"
#include "game/screens/CharacterFreeView.hpp"
#include "game/screens/CharacterGetView.hpp"
#include "game/screens/CharacterSelectItem.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/SaveMeView.hpp"
#include "game/screens/TryCharacterView.hpp"
#include "game/services/Purchaser.hpp"
#include "game/world/World.hpp"
#include "tests/game/screens/ScreenSession.hpp"
#include "tests/game/screens/ShopTestKit.hpp"

namespace quarn::test {
namespace {

// Gives the grid one character in each state: Ivy is freed, Marigold is owned but not freed, and
// whoever is not named here, such as Sable, stays locked.
void OwnsMarigoldAndFreedIvy(SaveGame& s) {
  s.SetCharacterOwned("Marigold", true);
  s.SetCharacterRescued("Ivy", true);
}

eng::InputEvent Key(eng::InputEventType type, eng::Key key) {
  return eng::InputEvent::KeyEvent(type, key);
}

// The type must match the view registered under the name. Look views up after the session is
// built, since they belong to its GUI.
template <class V>
V* View(const char* name) {
  return Gui::Views().Get<V>(name);
}

eng::Vec3 Where(const eng::SceneObject& o) {
  return o.GetTransform().Position();
}

// Compares only x and y, so a picture may lie at another depth than its slot. Call it once the
// move has had frames to finish, because 0.05 leaves no room for a picture still on its way.
void ExpectOnSlot(CharacterSelectItem& item, eng::SceneObject& slot) {
  const eng::Vec3 a = Where(item.SelectButton->Owner()), b = Where(slot);
  EXPECT_NEAR(a.x, b.x, 0.05f);
  EXPECT_NEAR(a.y, b.y, 0.05f);
}

TEST(CharacterScreens, TappingAPictureSelectsAnOwnedCharacterOrOpensTheBuyScreenForALockedOne) {
  ScreenSession<CharacterSelectView> s("CharacterSelect", 1, 1080, 1920, OwnsMarigoldAndFreedIvy);
  ASSERT_TRUE(s.view);
  Game& game = s.g.game();
  // Kept only for comparing pointers: the same digger later means no restart, another one means
  // the game was rebuilt. It must not be dereferenced after a restart.
  Digger* ivy = game.Digger.Get();
  s.view->ShowAnimated();
  s.g.input.Frames(2);
  // The three states follow from the seeded save: freed gives Free, owned but not freed gives
  // Unlocked, and neither gives Locked.
  EXPECT_EQ(s.view->GetCharacterSelectItem("Ivy")->CurrentState(), CharacterSelectItem::State::Free);
  EXPECT_EQ(s.view->GetCharacterSelectItem("Marigold")->CurrentState(), CharacterSelectItem::State::Unlocked);
  EXPECT_EQ(s.view->GetCharacterSelectItem("Sable")->CurrentState(), CharacterSelectItem::State::Locked);
  s.Tap(*s.view->GetCharacterSelectItem("Ivy")->SelectButton);
  s.g.input.Frames(30);
  EXPECT_FALSE(s.view->Visible());
  EXPECT_EQ(game.Digger.Get(), ivy) << "the character in use: no restart";

  // Choosing Ivy closed the grid, so it has to be opened again before the locked picture can be
  // tapped.
  s.view->ShowAnimated();
  s.g.input.Frames(2);
  auto* buy = View<CharacterBuyView>("CharacterBuy");
  CharacterSelectItem& sable = *s.view->GetCharacterSelectItem("Sable");
  // Read before the tap, because opening the buy screen moves the grid to bring Sable's picture
  // onto the buy screen's slot. The last check of this part compares against it.
  const eng::Vec3 home = Where(*s.view->CharactersParent);
  s.Tap(*sable.SelectButton);
  ASSERT_TRUE(buy->Visible());
  EXPECT_EQ(buy->Character(), "Sable");
  EXPECT_FALSE(s.view->BackButton->Owner().ActiveInTree()) << "the grid is lent";
  s.g.input.Frames(60);
  ExpectOnSlot(sable, *buy->SelectSlot);
  s.Tap(*buy->BackButton);
  s.g.input.Frames(60);
  EXPECT_FALSE(buy->Visible());
  EXPECT_TRUE(s.view->Visible());
  EXPECT_TRUE(s.view->BackButton->Owner().ActiveInTree());
  EXPECT_NEAR(Where(*s.view->CharactersParent).y, home.y, 0.02f) << "the grid went back";

  s.Tap(*s.view->GetCharacterSelectItem("Marigold")->SelectButton);
  EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), "Marigold");
  // During the restart the digger can be missing or still be the old one, so the wait asks for a
  // ready game, a digger that exists and one that is not Ivy's.
  ASSERT_GT(s.g.RunUntil([&] { return game.Ready() && game.Digger.Get() && game.Digger.Get() != ivy; }, 600),
            0);
  EXPECT_EQ(game.Digger->Owner().Name(), "Marigold");
  EXPECT_FALSE(s.view->Visible());
}

// The back key closes the screen on top: the buy screen first, then the grid.
TEST(CharacterScreens, TheBackKeyClosesTheBuyScreenAndThenTheGrid) {
  ScreenSession<CharacterSelectView> s("CharacterSelect", 1, 1080, 1920);
  // Press and release go in separate frames, as from a real key, and the 30 frames after them let
  // the closing screen finish hiding before the next check or press.
  auto back = [&] {
    s.g.input.Frame({Key(eng::InputEventType::KeyDown, eng::Key::Escape)});
    s.g.input.Frame({Key(eng::InputEventType::KeyUp, eng::Key::Escape)});
    s.g.input.Frames(30);
  };
  s.view->ShowAnimated();
  s.g.input.Frames(2);
  // This session seeds no characters, so Wren is locked and her picture leads to the buy screen.
  s.Tap(*s.view->GetCharacterSelectItem("Wren")->SelectButton);
  auto* buy = View<CharacterBuyView>("CharacterBuy");
  ASSERT_TRUE(buy->Visible());
  back();
  EXPECT_FALSE(buy->Visible());
  EXPECT_TRUE(s.view->Visible());
  back();
  EXPECT_FALSE(s.view->Visible());
}

// A locked character bought through the simulated store: only a completed purchase owns her and hands
// over to the get screen, whose play button restarts the game with her.
TEST(CharacterScreens, BuyingALockedCharacterEndsInTheRightViewForEachStoreOutcome) {
  struct Case {
    eng::StoreSandbox::Outcome outcome;
    // Whether the character must be owned afterwards; the same flag decides which of the get and
    // buy screens has to be up.
    bool owned;
  };
  for (const Case& c :
       {Case{eng::StoreSandbox::Outcome::Succeed, true}, Case{eng::StoreSandbox::Outcome::Fail, false},
        Case{eng::StoreSandbox::Outcome::Cancel, false}}) {
    // A new session for each outcome, so a character bought in the first pass is not already owned
    // in the next.
    ScreenSession<CharacterSelectView> s("CharacterSelect", 1, 1080, 1920);
    ASSERT_TRUE(s.view);
    // The cast is to a reference, so it throws if the engine's store is not the sandbox. The
    // outcome has to be set before the buy button is tapped.
    dynamic_cast<eng::StoreSandbox&>(eng::StoreService::Of(s.g.engine)).SetForcedOutcome(c.outcome);
    s.view->ShowAnimated();
    s.g.input.Frames(2);
    s.Tap(*s.view->GetCharacterSelectItem("Opal")->SelectButton);
    auto* buy = View<CharacterBuyView>("CharacterBuy");
    auto* get = View<CharacterGetView>("CharacterGet");
    ASSERT_TRUE(buy->Visible());
    ASSERT_TRUE(buy->BuyButton->Owner().ActiveInTree()) << "the store sells her";
    s.g.input.Frames(30);
    s.Tap(*buy->BuyButton);
    // Leaves time for the store's answer and for the change from the buy screen to the get screen.
    s.g.input.Frames(150);
    EXPECT_EQ(SaveGame::Instance().CharacterOwned("Opal"), c.owned);
    EXPECT_EQ(get->Visible(), c.owned);
    EXPECT_EQ(buy->Visible(), !c.owned) << "a purchase that did not complete leaves the buy screen up";
    // After a failed or cancelled purchase the get screen never opened, so there is no play button
    // to follow.
    if (!c.owned) continue;
    EXPECT_TRUE(get->PictureShown());
    // The get screen shows the grid's own item rather than a copy, so the item itself must have
    // moved to this slot.
    ExpectOnSlot(*s.view->GetCharacterSelectItem("Opal"), *get->SelectSlot);
    s.Tap(*get->PlayButton);
    s.g.input.Frames(30);
    EXPECT_FALSE(get->Visible());
    EXPECT_FALSE(s.view->Visible());
    EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), "Opal");
    ASSERT_GT(s.g.RunUntil([&] { return s.g.game().Ready() && s.g.game().Digger.Get(); }, 600), 0);
    EXPECT_EQ(s.g.game().Digger->Owner().Name(), "Opal");
  }
}

// The free screen borrows the grid's picture, which is why the session is built on the grid and
// the grid becomes visible with it. The save already says Ivy is freed when the screen opens, yet
// her picture starts as Unlocked and turns Free later: the change is staged by the screen and not
// read from the save at that moment.
TEST(CharacterScreens, TheFreeScreenShowsTheUnlockedFrameFirstAndThenTheFreedOne) {
  ScreenSession<CharacterSelectView> s("CharacterSelect", 1, 1080, 1920);
  auto* free = View<CharacterFreeView>("CharacterFree");
  ASSERT_TRUE(free);
  SaveGame::Instance().SetCharacterRescued("Ivy", true);
  free->ShowAnimated();
  s.g.input.Frames(2);
  CharacterSelectItem& ivy = *s.view->GetCharacterSelectItem("Ivy");
  EXPECT_EQ(ivy.CurrentState(), CharacterSelectItem::State::Unlocked);
  EXPECT_TRUE(s.view->Visible());
  ExpectOnSlot(ivy, *free->SelectSlot);
  s.g.input.Frames(100);
  EXPECT_EQ(ivy.CurrentState(), CharacterSelectItem::State::Free);
  EXPECT_TRUE(SaveGame::Instance().CharacterRescued("Ivy"));
  bool played = false;
  // Replaces the button's action with a flag, so the tap proves only that the button takes input.
  // The screen therefore has to be hidden by hand below.
  free->PlayButton->Click = [&] { played = true; };
  s.Tap(*free->PlayButton);
  EXPECT_TRUE(played);
  free->HideAnimated();
  s.g.input.Frames(2);
  EXPECT_FALSE(free->Visible());
  EXPECT_FALSE(s.view->Visible());
}

// The escape: once the tower has sunk, the freed-character screen waits for its play button, and the
// next run starts with another owned character who is not free yet.
TEST(CharacterScreens, AfterTheEscapeTheFreeScreenWaitsForPlayAndTheNextRunTakesAnotherCharacter) {
  // Marigold is the only owned character not yet freed, which makes the choice for the next run
  // predictable.
  ScreenSession<CharacterFreeView> s("CharacterFree", 1, 1080, 1920, [](SaveGame& save) {
    save.SetCharacterOwned("Marigold", true);
    save.SetCharacterRescued("Ivy", true);
  });
  ASSERT_TRUE(s.view);
  Game& game = s.g.game();
  game.StartRun();
  Ending& ending = s.g.engine.CreateObject("Ending").Add<Ending>();
  // Shortens the sink so that the freed screen appears well within the 300 frames allowed below.
  ending.SinkDuration = 0.5f;
  ending.DoEnding();
  ASSERT_GT(s.g.RunUntil([&] { return s.view->Visible(); }, 300), 0);
  EXPECT_EQ(s.view->Character(), "Ivy");
  // No input is sent during these frames, so an ending still running afterwards shows that the
  // screen does not close on a timer.
  s.g.input.Frames(120);
  EXPECT_TRUE(ending.Running()) << "the screen waits for the player";
  EXPECT_TRUE(SaveGame::Instance().CharacterRescued("Ivy"));
  s.Tap(*s.view->PlayButton);
  ASSERT_GT(s.g.RunUntil([&] { return !ending.Running(); }, 300), 0);
  EXPECT_FALSE(s.view->Visible());
  EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), "Marigold") << "the lose screen's restart loads her";
}

// The offer keeps the tower in sight and calls exactly one of its callbacks.
TEST(CharacterScreens, DecliningTheDealCallsNotSavedOnceAndBuyingItOwnsHerWithHearts) {
  for (bool buy : {false, true}) {
    ScreenSession<CharacterDealView> s("CharacterDeal", 1, 1080, 1920);
    ASSERT_TRUE(s.view);
    int saved = 0, notSaved = 0;
    // Read before the offer, because the check at the end is on the difference: buying adds
    // CharacterDealSaveMeCoins to this number and declining leaves it alone.
    const int hearts = SaveGame::Instance().SaveMeCoins();
    // The callbacks count into locals by reference, so the counters must stay in scope while
    // frames run. Counting, rather than setting a flag, also catches a callback that is called
    // twice.
    s.view->StartRoutine(s.view->ShowRoutine(
        "Opal", [&] { ++saved; }, [&] { ++notSaved; }));
    s.g.input.Frames(20);
    ASSERT_TRUE(s.view->Visible());
    s.Tap(buy ? *s.view->BuyButton : *s.view->ResetButton);
    s.g.input.Frames(150);
    EXPECT_EQ(saved, buy ? 1 : 0);
    EXPECT_EQ(notSaved, buy ? 0 : 1);
    EXPECT_FALSE(s.view->Visible());
    EXPECT_EQ(SaveGame::Instance().CharacterOwned("Opal"), buy);
    EXPECT_EQ(SaveGame::Instance().SaveMeCoins(), hearts + (buy ? GameVars::CharacterDealSaveMeCoins : 0));
  }
}

// A death with a character on trial offers her deal; declining ends the run and drops her.
TEST(CharacterScreens, ADeathWithATriedCharacterOffersTheDealAndDecliningDropsHer) {
  ScreenSession<CharacterDealView> s("CharacterDeal", 1, 1080, 1920);
  Game& game = s.g.game();
  game.TryCharacter("Opal");
  // The trial swaps the digger over several frames; starting the run earlier could start it with
  // the old character.
  ASSERT_GT(s.g.RunUntil([&] { return game.Digger.Get() && game.Digger->Owner().Name() == "Opal"; }, 300), 0);
  game.StartRun();
  s.g.input.Frames(60);
  game.Digger->OnHit({0, -1, 0}, nullptr, nullptr);
  ASSERT_GT(s.g.RunUntil([&] { return s.view->Visible(); }, 300), 60) << "after 1.6 s";
  s.g.input.Frames(20);
  s.Tap(*s.view->ResetButton);
  // The save-me offer comes next; declining it too ends the run.
  auto* saveMe = View<SaveMeView>("SaveMeView");
  // The step is optional: without the view, or if it does not appear within 120 frames, the test
  // goes straight on to the end of the run.
  if (saveMe && s.g.RunUntil([&] { return saveMe->Visible(); }, 120) > 0) {
    s.g.input.Frames(30);
    s.Tap(*saveMe->DismissButton);
  }
  ASSERT_GT(s.g.RunUntil([&] { return !game.Started; }, 600), 0);
  EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), "Ivy") << "a tried character never survives her run";
}

// The offer's cube waits at the top of the tower; breaking it offers a character to try, here after a
// video, and the tower in force decides who: the Halloween character in her season or her tower.
TEST(CharacterScreens, TheWatchAdCubeOffersACharacterToTryAfterAVideo) {
  struct Case {
    // The start of the game's wall clock, which decides the season.
    const char* date;
    const char* tower;
    // Null leaves the choice open; the test then checks only that the character offered is not
    // owned.
    const char* expected;
  };
  // The last two rows separate the two reasons for Wren: the Halloween tower in June, and the
  // default tower on 31 October. Either one is enough alone.
  for (const Case& c :
       {Case{"2026-06-01T12:00", "Default", nullptr}, Case{"2026-06-01T12:00", "Halloween", "Wren"},
        Case{"2026-10-31T12:00", "Default", "Wren"}}) {
    MainGame g(
        1,
        [&](SaveGame& save) {
          save.SetTutorialComplete(true);
          // Set to exactly the minimum, so the test also shows that the limit itself counts as
          // reached.
          save.SetTotalLevelCount(GameVars::TryCharacterMinimumLvlCount);
          save.SetCurrentTower(c.tower);
        },
        c.date);
    // HasInstance comes first because the game cannot be asked whether it is ready before it
    // exists.
    ASSERT_GT(
        g.RunUntil([&] { return Game::HasInstance() && g.game().Ready() && Gui::Instance().Ready(); }, 1500),
        0);
    ASSERT_GT(g.RunUntil([] { return Gui::Instance().Enabled(); }, 1200), 0);
    World& world = World::Instance();
    // The cast gives null when another kind of tile is at this place, and the check below then
    // names the date and tower that failed.
    auto* cube = dynamic_cast<WatchAdCube*>(world.GetTile(world.NormalizeCoord({0, 3, 3})));
    ASSERT_TRUE(cube) << c.date << " " << c.tower;
    // Once the cube has been placed, the time of the next offer already lies in the future, so
    // offers are spaced out whether or not this one is taken.
    EXPECT_GT(SaveGame::Instance().NextTryCharacterAt(), g.engine.WallClock().Now());
    auto* tryView = View<TryCharacterView>("TryCharacterView");
    // InUse is null until the view has settled on a button. The bound is -1 rather than 0, so a
    // button that is ready at once passes too.
    ASSERT_GT(g.RunUntil([&] { return tryView->InUse() != nullptr; }, 300), -1);
    EXPECT_EQ(tryView->InUse(), tryView->WatchAdButton.Get());
    // Hits the cube directly instead of digging down to it, with the current digger passed as the
    // one who hit.
    cube->OnHit({0, -1, 0}, g.game().Digger.Get(), nullptr);
    ASSERT_TRUE(tryView->Visible());
    const std::string chosen = tryView->Character();
    if (c.expected) {
      EXPECT_EQ(chosen, c.expected);
    }
    EXPECT_FALSE(SaveGame::Instance().CharacterOwned(chosen));
    g.input.Frames(30);
    TapAt(g, *tryView->InUse());
    // The long limit leaves room for the video, which has to end before the view closes and the
    // character is set.
    ASSERT_GT(g.RunUntil([&] { return !tryView->Visible(); }, 900), 0);
    EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), chosen) << "tried after the video";
    ASSERT_GT(
        g.RunUntil([&] { return g.game().Digger.Get() && g.game().Digger->Owner().Name() == chosen; }, 300),
        0);
  }
}

TEST(CharacterScreens, PicturesOfEveryScreenInEnglishAndArabicWithEveryTextInsideItsPlate) {
  // Both sizes have the same shape, 540/960 = 1080/1920 = 9/16, so one 9 by 16 box serves for the
  // text checks at either size.
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    ScreenSession<CharacterSelectView> s("CharacterSelect", 1, w, h, OwnsMarigoldAndFreedIvy);
    ASSERT_TRUE(s.view);
    ScreenCamera camera(s.g, w, h);
    const std::string& size = camera.size;
    // Takes one picture in each language, for example "characters-English" and
    // "characters-Arabic", and checks the texts first. The two frames after a change of language
    // let the texts update. English is restored at the end so the next screen opens in it. A
    // failed ASSERT in here leaves only the lambda, not the test.
    auto shoot = [&](GuiView& v, const std::string& name, eng::Vec2 box) {
      for (const char* language : {"English", "Arabic"}) {
        ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
        s.g.input.Frames(2);
        ExpectTextsFit(v.Owner(), box, name + " " + language + " " + size);
        camera.Shoot(name + "-" + language);
      }
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage("English"));
    };
    s.view->ShowAnimated();
    shoot(*s.view, "characters", {9, 16});
    auto* buy = View<CharacterBuyView>("CharacterBuy");
    ASSERT_TRUE(buy);
    buy->ShowAnimated("Opal");
    s.g.input.Frames(60);
    shoot(*buy, "character-buy", {9, 16});
    buy->HideAnimated();
    // The buy screen has to hand the grid back before the get screen borrows a picture from it.
    s.g.input.Frames(60);
    auto* get = View<CharacterGetView>("CharacterGet");
    ASSERT_TRUE(get);
    get->ShowAnimated("Marigold");
    s.g.input.Frames(30);
    shoot(*get, "character-get", {9, 16});
    get->HideAnimated();
    s.g.input.Frames(30);
    auto* free = View<CharacterFreeView>("CharacterFree");
    ASSERT_TRUE(free);
    free->ShowAnimated();
    // Early enough to catch the unlocked frame: 10 frames here and 2 for each language make about
    // 14. The 100 frames that follow take the screen past its change to the freed one.
    s.g.input.Frames(10);
    shoot(*free, "character-free-before", {9, 16});
    s.g.input.Frames(100);
    shoot(*free, "character-free", {9, 16});
    free->HideAnimated();
    s.g.input.Frames(30);
    auto* tryView = View<TryCharacterView>("TryCharacterView");
    ASSERT_TRUE(tryView);
    tryView->ShowAnimated();
    s.g.input.Frames(60);
    shoot(*tryView, "character-try", {9, 16});
    tryView->HideAnimated();
    s.g.input.Frames(30);
    auto* message = View<CharacterDealMessageView>("CharacterDealMessage");
    ASSERT_TRUE(message);
    message->ShowAnimated();
    s.g.input.Frames(5);
    shoot(*message, "character-deal-message", {9, 16});
    // Hidden at once, without the animation, so the deal can open over a clear screen with no
    // wait.
    message->Hide();
    auto* deal = View<CharacterDealView>("CharacterDeal");
    ASSERT_TRUE(deal);
    bool done = false;
    deal->StartRoutine(deal->ShowRoutine(
        "Opal", [&] { done = true; }, [&] { done = true; }));
    s.g.input.Frames(30);
    // The deal comes last and is left open, as the session ends with this pass of the loop.
    shoot(*deal, "character-deal", {9, 16});
  }
}

}  // namespace
}  // namespace quarn::test
