/*
 * Opens the shop screen in a full game and works it with taps, then checks what the player sees
 * and what the save holds. Every test builds its own ScreenSession, which waits until the GUI
 * takes touches and fetches the shop view. The purchase of hearts runs against a sandbox store
 * whose outcome is forced beforehand, and frames have to pass before its answer is checked. The
 * last test shows the views directly in two sizes and two languages, measures their texts and
 * takes pictures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/StoreSandbox.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/GuiScroll.hpp"
#include "game/gui/Localization.hpp"
#include "game/screens/PowerUpPackItem.hpp"
#include "game/screens/PurchaseFeedbackView.hpp"
#include "game/screens/ScreenOpener.hpp"
#include "game/screens/ShopView.hpp"
#include "game/screens/StoreProcessingView.hpp"
#include "game/services/Purchaser.hpp"
#include "tests/game/screens/ScreenSession.hpp"
#include "tests/game/screens/ShopTestKit.hpp"

namespace quarn::test {
namespace {

// A save-me pack scrolled into sight and tapped: the processing view holds the screen while the store
// works, then shows nothing (a completed or cancelled purchase) or the store error, which OK closes.
TEST(ShopPacks, ASaveMePackBoughtInTheShopShowsTheStoreAtWorkAndEndsInTheRightViewAndBalance) {
  struct Case {
    eng::StoreSandbox::Outcome outcome;
    // The expected total in the save, not the gain: a failed or cancelled purchase must end at 0,
    // so a session has to start without hearts.
    int hearts;
    bool error;
  };
  for (const Case& c :
       {Case{eng::StoreSandbox::Outcome::Succeed, 10, false}, Case{eng::StoreSandbox::Outcome::Fail, 0, true},
        Case{eng::StoreSandbox::Outcome::Cancel, 0, false}}) {
    // A new session for each outcome keeps the hearts of the first case, 10, out of the two cases
    // that expect 0.
    ScreenSession<ShopView> s("ShopView", 1, 1080, 1920);
    ASSERT_TRUE(s.view);
    auto* processing = Gui::Views().Get<StoreProcessingView>("StoreProcessing");
    ASSERT_TRUE(processing);
    // Has to come before the tap that starts the purchase. The cast to a reference throws
    // std::bad_cast if the engine runs another store service, so the test can't go on without the
    // forced outcome.
    dynamic_cast<eng::StoreSandbox&>(eng::StoreService::Of(s.g.engine)).SetForcedOutcome(c.outcome);
    s.view->ShowAnimated(false);
    s.g.input.Frames(2);
    GuiButton* pack = s.view->SaveMePackButton(0);
    ASSERT_TRUE(pack) << "the smallest pack of hearts";
    s.view->Scroll()->ScrollToView(*pack);
    // Tap works out the screen point from where the button is at that moment, so the list gets 60
    // frames to come to rest first.
    s.g.input.Frames(60);
    s.Tap(*pack);
    // Only the two frames of the tap, finger down and finger up, have run by now, so this sees the
    // purchase while it is still waiting.
    EXPECT_TRUE(processing->Visible());
    EXPECT_FALSE(processing->ErrorShown());
    s.g.input.Frames(150);
    EXPECT_EQ(SaveGame::Instance().SaveMeCoins(), c.hearts);
    EXPECT_EQ(processing->ErrorShown(), c.error);
    EXPECT_EQ(processing->Visible(), c.error);
    if (c.error) {
      s.Tap(*processing->BackButton);
      s.g.input.Frames(2);
      EXPECT_FALSE(processing->Visible());
    }
  }
}

// Checks the row against the pack's own definition, so a changed price or list of power-ups needs
// no change here as long as the first four stay in row A.
TEST(ShopPacks, ThePowerUpPackRowShowsEachPowerUpOfThePackInTwoRowsAndItsPrice) {
  ScreenSession<ShopView> s("ShopView", 1, 1080, 1920);
  ASSERT_TRUE(s.view);
  auto* item = s.view->PackButton()->Owner().Get<PowerUpPackItem>();
  ASSERT_TRUE(item);
  const auto& buttons = item->Buttons();
  ASSERT_EQ(buttons.size(), ShopPurchases::Pack().PowerUps.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    const eng::SceneObject& b = *buttons[i].Get();
    // Indexes 0 to 3 belong to row A and 4 onwards to row B. Only the local height is compared
    // with the row's template, so the spacing within a row is not covered.
    const eng::SceneObject& row = i < 4 ? *item->PowerUpButtonTemplateRowA : *item->PowerUpButtonTemplateRowB;
    EXPECT_EQ(b.GetTransform().LocalPosition().y, row.GetTransform().LocalPosition().y) << i;
  }
  // The templates lend their position to the buttons but must not show up as extra buttons
  // themselves.
  EXPECT_FALSE(item->PowerUpButtonTemplateRowA->ActiveSelf());
  EXPECT_FALSE(item->PowerUpButtonTemplateRowB->ActiveSelf());
  EXPECT_EQ(item->Price->ActualText(), std::to_string(ShopPurchases::Pack().Price));
}

// The start and pause screens open the shop, the wheel and the character grid through these calls.
TEST(ShopPacks, TheOpenersShowTheShopTheWheelAndTheCharacterGrid) {
  // The scales have to cover all three purchases below: Armor at 10 and BombX1 twice at 2 make 14
  // of the 30.
  ScreenSession<ShopView> s("ShopView", 1, 1080, 1920, [](SaveGame& save) { save.SetHardCurrency(30); });
  ASSERT_TRUE(ScreenOpener::OpenShop(false));
  s.g.input.Frames(2);
  EXPECT_TRUE(s.view->Visible());
  s.Tap(*s.view->PowerUpButton(PowerUpKind::Armor));
  s.Tap(*s.view->YesButton());
  // Asked after a purchase and before the back button, while the shop is still open. The same
  // steps follow for each way in, so only the way it was opened differs.
  EXPECT_TRUE(s.view->ResetSectionsBeforeLeaving()) << "opened from the start screen";
  s.Tap(*s.view->BackButton());
  s.g.input.Frames(2);
  ASSERT_TRUE(ScreenOpener::OpenShop(true));
  s.g.input.Frames(2);
  s.Tap(*s.view->PowerUpButton(PowerUpKind::BombX1));
  s.Tap(*s.view->YesButton());
  EXPECT_FALSE(s.view->ResetSectionsBeforeLeaving()) << "opened from the pause screen";
  s.Tap(*s.view->BackButton());
  s.g.input.Frames(2);
  // The pause view tells the shop it comes from a run before showing it.
  s.view->Message("FromRun");
  s.view->ShowAnimated();
  s.g.input.Frames(2);
  s.Tap(*s.view->PowerUpButton(PowerUpKind::BombX1));
  s.Tap(*s.view->YesButton());
  EXPECT_FALSE(s.view->ResetSectionsBeforeLeaving()) << "opened from a run";
  s.Tap(*s.view->BackButton());
  s.g.input.Frames(2);
  ASSERT_TRUE(ScreenOpener::OpenWheel());
  // No frame runs after the opener, so the view has to be visible as soon as the call returns.
  EXPECT_TRUE(Gui::Views().Get("WheelView")->Visible());
  Gui::Views().Get("WheelView")->Hide();
  ASSERT_TRUE(ScreenOpener::OpenCharacterSelect());
  EXPECT_TRUE(Gui::Views().Get("CharacterSelect")->Visible());
}

TEST(ShopPacks, PicturesOfTheShopsLowerRowsAndOfTheStoreErrorInEnglishAndArabic) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    ScreenSession<ShopView> s("ShopView", 1, w, h);
    ASSERT_TRUE(s.view);
    ScreenCamera camera(s.g, w, h);
    const std::string& size = camera.size;
    s.view->ShowAnimated(false);
    s.g.input.Frames(2);  // the list takes its place on its first frame in sight
    s.view->Scroll()->ScrollToBottom();
    s.g.input.Frames(90);
    auto* processing = Gui::Views().Get<StoreProcessingView>("StoreProcessing");
    for (const char* language : {"English", "Arabic"}) {
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      // The box is a little smaller than the 9 by 16 screen and is only the outer limit:
      // ExpectTextsFit swaps it for the size of a button or plate on the way down.
      ExpectTextsFit(s.view->Owner(), {8.6f, 15.4f}, std::string(language) + " " + size);
      camera.Shoot("shop-bottom-" + std::string(language));
      processing->ShowProcessing();
      s.g.input.Frames(2);
      ExpectTextsFit(processing->Owner(), {9, 16}, std::string(language) + " wait " + size);
      camera.Shoot("store-wait-" + std::string(language));
      processing->ShowStoreError();
      s.g.input.Frames(2);
      ExpectTextsFit(processing->Owner(), {9, 16}, std::string(language) + " error " + size);
      camera.Shoot("store-error-" + std::string(language));
      // The shop stays open through both languages, so each view laid over it is closed again
      // before the next picture.
      processing->Hide();
      auto* thanks = Gui::Views().Get<PurchaseFeedbackView>("PurchaseFeedback");
      ASSERT_TRUE(thanks);
      thanks->ShowAnimated();
      s.g.input.Frames(2);
      ExpectTextsFit(thanks->Owner(), {9, 16}, std::string(language) + " thanks " + size);
      camera.Shoot("purchase-done-" + std::string(language));
      s.Tap(*thanks->OkButton);
      s.g.input.Frames(2);
      EXPECT_FALSE(thanks->Visible());
    }
  }
}

}  // namespace
}  // namespace quarn::test
