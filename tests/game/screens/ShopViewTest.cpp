/*
 * Plays the shop through taps in a simulated game session and checks the save, the purchaser's
 * state and the tower after each step. The sessions share one save hook that sets 12 scales, so
 * the expected balances start from that number. Taps and explicit frame counts move the game
 * along, and a check comes after as many frames as the animation, notice or store answer before it
 * needs. The last test measures the texts on their plates and writes pictures at two sizes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/StoreSandbox.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Localization.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/screens/ShopView.hpp"
#include "game/screens/StartView.hpp"
#include "game/screens/StoreProcessingView.hpp"
#include "game/services/Purchaser.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "tests/game/screens/ScreenSession.hpp"
#include "tests/game/screens/ShopTestKit.hpp"

namespace quarn::test {
namespace {

// Twelve is chosen to serve both a sale and a refusal: one power-up at ten scales leaves 2, which
// is too little for a second one.
void WithScales(SaveGame& s) {
  MainGame::FixPlayer(s);
  s.SetHardCurrency(12);
}

// Opened from the start screen, the shop sells a power-up for scales after a confirmation; leaving it
// rebuilds the tower, whose next run offers the power-up in a selector section.
TEST(ShopView, APowerUpIsBoughtForScalesAfterTheConfirmationAndShortScalesPointToThePacks) {
  ScreenSession<ShopView> s("ShopView", 1, 1080, 1920, WithScales);
  ASSERT_TRUE(s.view) << "the shop's screen is loaded with the GUI";
  // Today's gift block hands out its kind already, so no selector offers it.
  if (const ItemDef* gift = GiftManager::Instance().GetGiftItemDef()) {
    // Fatal, because with Armor as the gift the wait for one selector section at the end could not
    // succeed.
    ASSERT_NE(gift->Kind(), PowerUpKind::Armor);
  }
  EXPECT_EQ(SelectorSections(), 0);
  auto* start = Gui::Views().Get<StartView>("StartView");
  ASSERT_TRUE(start && start->Visible());
  s.Tap(*start->ShopButton);
  s.g.input.Frames(30);
  ASSERT_TRUE(s.view->Visible());
  s.Tap(*s.view->PowerUpButton(PowerUpKind::Armor));
  ASSERT_TRUE(s.view->ConfirmShown());
  // Declining first proves that opening the confirmation takes nothing by itself: the balance is
  // still 12 when the second try begins.
  s.Tap(*s.view->NoButton());
  EXPECT_FALSE(s.view->ConfirmShown());
  EXPECT_EQ(SaveGame::Instance().HardCurrency(), 12) << "declined";
  s.Tap(*s.view->PowerUpButton(PowerUpKind::Armor));
  s.Tap(*s.view->YesButton());
  // 12 - 10 = 2, so the price is taken once, and not again for the declined try.
  EXPECT_EQ(SaveGame::Instance().HardCurrency(), 2);
  EXPECT_EQ(SaveGame::Instance().GetPowerUpCount("Armor"), 1);
  // The flag is set by the purchase while the shop is still open; its effect shows after the back
  // button, when a tower without selector sections is replaced by one that has a single one.
  EXPECT_TRUE(s.view->ResetSectionsBeforeLeaving());
  s.Tap(*s.view->PowerUpButton(PowerUpKind::HardBoots));
  EXPECT_FALSE(s.view->ConfirmShown()) << "ten scales are more than two";
  s.g.input.Frames(10);
  EXPECT_TRUE(s.view->MissingCurrencyShown());
  // At 60 frames a second this is a little over three seconds, after which the notice has to be
  // gone without a tap.
  s.g.input.Frames(60 * 3 + 10);
  EXPECT_FALSE(s.view->MissingCurrencyShown());
  EXPECT_EQ(SaveGame::Instance().GetPowerUpCount("HardBoots"), 0);
  s.Tap(*s.view->BackButton());
  s.g.input.Frames(2);
  EXPECT_FALSE(s.view->Visible());
  // Ready() is tested first, so sections are counted only while the game reports itself ready.
  ASSERT_GT(s.g.RunUntil([&] { return s.g.game().Ready() && SelectorSections() == 1; }, 1500), 0)
      << "the next run offers the armor";
}

// A premium pack through the simulated store, tapped in the shop: the counter grows only with a
// completed purchase.
TEST(ShopView, APremiumPackTappedInTheShopEndsInTheRightViewAndBalance) {
  // Succeed and Cancel both end with the processing view hidden, so the view alone cannot tell
  // them apart; paid adds whether the balance rose above 12.
  struct Case {
    eng::StoreSandbox::Outcome outcome;
    bool paid;
    Purchaser::Processing view;
  };
  const Case cases[] = {
      {eng::StoreSandbox::Outcome::Succeed, true, Purchaser::Processing::Hidden},
      {eng::StoreSandbox::Outcome::Fail, false, Purchaser::Processing::Error},
      {eng::StoreSandbox::Outcome::Cancel, false, Purchaser::Processing::Hidden},
  };
  for (const Case& c : cases) {
    ScreenSession<ShopView> s("ShopView", 1, 1080, 1920, WithScales);
    ASSERT_TRUE(s.view);
    // The outcome has to be forced before the pack is tapped. The cast to a reference throws if
    // the engine runs another store, so the test cannot go on with an outcome it did not choose.
    dynamic_cast<eng::StoreSandbox&>(eng::StoreService::Of(s.g.engine)).SetForcedOutcome(c.outcome);
    // Opened directly instead of through the start screen's button. With true here, the flag for
    // rebuilding the sections is expected to stay false at the end, even after a paid pack.
    s.view->ShowAnimated(true);
    s.g.input.Frames(2);
    GuiButton* pack = s.view->HardCurrencyPackButton(0);
    ASSERT_TRUE(pack);
    s.Tap(*pack);
    EXPECT_EQ(Purchaser::Instance().ProcessingState(), Purchaser::Processing::Waiting);
    auto* processing = Gui::Views().Get<StoreProcessingView>("StoreProcessing");
    ASSERT_TRUE(processing);
    s.g.input.Frames(2);
    EXPECT_TRUE(processing->Visible()) << "the store at work covers the shop";
    // 150 frames are 2.5 seconds, time for the store to answer and for the processing view to
    // begin closing.
    s.g.input.Frames(150);
    EXPECT_EQ(Purchaser::Instance().ProcessingState(), c.view);
    const bool error = c.view == Purchaser::Processing::Error;
    EXPECT_EQ(processing->ErrorShown(), error);
    // A view can still be visible while its closing plays, so one that is hiding counts as closed;
    // only an error must hold it open until the player taps back.
    EXPECT_EQ(processing->Visible() && !processing->Hiding(), error);
    if (error) {
      s.Tap(*processing->BackButton);
      s.g.input.Frames(30);
      EXPECT_FALSE(processing->Visible());
    }
    EXPECT_TRUE(s.view->Visible()) << "every outcome ends back in the shop";
    // Reads the text the player sees and compares it with the save, so a counter left at the old
    // number fails even when the balance itself is right.
    EXPECT_EQ(s.view->Owner()
                  .FindInTree("HardCurrencyCount", eng::IncludeInactive::No)
                  ->Get<TextSource>()
                  ->ActualText(),
              std::to_string(SaveGame::Instance().HardCurrency()));
    EXPECT_EQ(SaveGame::Instance().HardCurrency() > 12, c.paid);
    EXPECT_EQ(Purchaser::Instance().HasBoughtInShop(), c.paid);
    EXPECT_FALSE(s.view->ResetSectionsBeforeLeaving()) << "opened from the pause view";
  }
}

TEST(ShopView, PicturesOfTheShopInEnglishAndArabicWithEveryTextInsideItsPlate) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    ScreenSession<ShopView> s("ShopView", 1, w, h, WithScales);
    ASSERT_TRUE(s.view);
    ScreenCamera camera(s.g, w, h);
    const std::string& size = camera.size;
    s.view->ShowAnimated(false);
    EXPECT_EQ(s.view->Top().What, ShopOffers::Shown::StarterPack);
    for (const char* language : {"English", "Arabic"}) {
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      ExpectTextsFit(s.view->Owner(), {8.6f, 15}, std::string(language) + " " + size);
      camera.Shoot("shop-" + std::string(language));
    }
    // The language is still Arabic from the loop above, so the confirmation is pictured in Arabic.
    s.Tap(*s.view->PowerUpButton(PowerUpKind::Armor));
    camera.Shoot("shop-confirm");
  }
}

}  // namespace
}  // namespace quarn::test
