/*
 * Drives the store from catalogue to saved goods: products are bought, declined, cancelled,
 * restored and refused, and the outcome is read from callbacks, the processing view, the log and
 * the save. StoreFixture starts an engine on a temporary folder and initializes the store, after
 * which a purchase is started and frames are stepped. To prove that goods reached the disk, a test
 * closes the fixture in an inner scope and then opens the same folder through WithSavedGame. That
 * order matters, because both bind the one shared SaveGame and reset it when they finish.
 */
#include "game/services/Purchaser.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/base/Log.hpp"
#include "engine/platform/FilePrefs.hpp"
#include "game/services/IAP.hpp"
#include "game/services/StarterPackIAP.hpp"
#include "tests/game/services/StoreFixture.hpp"
#include "tests/helpers/SaveTempDir.hpp"
#include "tests/helpers/SaveTestClock.hpp"

namespace quarn::test {
namespace {

// Reads the save back from the folder, as the next start of the game would.
void WithSavedGame(const std::filesystem::path& dir, const std::function<void(SaveGame&)>& check) {
  eng::FilePrefs prefs(dir);
  SaveTestClock clock;
  SaveGame::Bind(prefs, clock);
  SaveGame::Instance().SetDefaultCharacter("Ivy");
  check(SaveGame::Instance());
  // Reset runs while prefs and clock still exist, because the shared save was bound to these
  // locals and must not be used after them.
  SaveGame::Reset();
}

TEST(StoreCatalogue, EveryKindOfEntryHasItsIdentifiersTypeAndLocalizedPrice) {
  SaveTempDir dir;
  StoreFixture shop(dir.Path());
  // initialized is an optional, so this fails both when the store reported failure and when it
  // gave no answer at all.
  ASSERT_EQ(shop.initialized, true);
  struct Case {
    const char* id;
    const char* reference;
    const char* description;
    ProductType type;
    const char* price;
    const char* screenshot;
  };
  // The euro sign is written as its three UTF-8 bytes, and each price literal is split after them:
  // a hex escape takes every hex digit that follows, so an unsplit literal would read \xAC0 as one
  // character.
  const Case cases[] = {
      {"quarn.hardcurrencypack20", "HardCurrencyPack20", "HardCurrencyPack20Description",
       ProductType::Consumable,
       "\xE2\x82\xAC"
       "0.99",
       "hard-currency-pack.png"},
      {"quarn.hardcurrencypack150_discount_25", "HardCurrencyPack150_25Off",
       "HardCurrencyPack150_25OffDescription", ProductType::Consumable,
       "\xE2\x82\xAC"
       "2.99",
       "hard-currency-pack.png"},
      {"quarn.savemepack1500_discount_50", "SaveMePack1500_50Off", "SaveMePack1500_50OffDescription",
       ProductType::Consumable,
       "\xE2\x82\xAC"
       "24.99",
       "lives2.png"},
      {"quarn.savemepack10", "SaveMePack10", "SaveMePack10Description", ProductType::Consumable,
       "\xE2\x82\xAC"
       "0.99",
       "lives1.png"},
      {"quarn.character.lark", "CharacterLark", "CharacterStoreDescription", ProductType::NonConsumable,
       "\xE2\x82\xAC"
       "0.99",
       "character.png"},
      {"quarn.starterpack", "StarterPack", "StarterPackDescription", ProductType::Consumable,
       "\xE2\x82\xAC"
       "7.99",
       "starter-pack.png"},
      {"quarn.starterpack_discount_50", "StarterPack_50Off", "StarterPack_50OffDescription",
       ProductType::Consumable,
       "\xE2\x82\xAC"
       "3.99",
       "starter-pack.png"},
  };
  for (const Case& c : cases) {
    const IAP* entry = IAPs::Of(shop.engine).Find(c.id);
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_EQ(entry->ReferenceName(), c.reference);
    EXPECT_EQ(entry->TitleKey(), c.reference);
    EXPECT_EQ(entry->DescriptionKey(), c.description);
    EXPECT_EQ(entry->GetProductType(), c.type) << c.id;
    EXPECT_EQ(entry->ReviewScreenshotFileName(), c.screenshot);
    EXPECT_TRUE(shop.store().CanBuyProduct(c.id)) << c.id;
    EXPECT_EQ(shop.store().ProductPrice(c.id), c.price);
  }
  const auto& list = IAPs::Of(shop.engine).List();
  EXPECT_EQ(list.front()->ItemType(), "HardCurrencyPack") << "premium packs first, by size";
  EXPECT_EQ(list.back()->ProductId(), "quarn.starterpack_discount_50") << "starter packs last";
  // An unknown identifier yields an empty price, not an error.
  EXPECT_EQ(shop.store().ProductPrice("quarn.nothing"), "");
}

TEST(StorePurchase, EachKindIsGrantedAfterTheProcessingWaitAndReachesTheSave) {
  struct Case {
    const char* id;
    std::function<void(SaveGame&)> check;
  };
  const Case cases[] = {
      {"quarn.hardcurrencypack150_discount_25", [](SaveGame& s) { EXPECT_EQ(s.HardCurrency(), 150); }},
      {"quarn.savemepack25", [](SaveGame& s) { EXPECT_EQ(s.SaveMeCoins(), 25); }},
      {"quarn.character.sable", [](SaveGame& s) { EXPECT_TRUE(s.CharacterOwned("Sable")); }},
      {"quarn.starterpack_discount_25",
       [](SaveGame& s) {
         EXPECT_EQ(s.HardCurrency(), 20);
         EXPECT_EQ(s.SaveMeCoins(), 20);
         EXPECT_EQ(s.GetPowerUpCount("BombX1"), 6) << "two triple bombs are six bombs";
         EXPECT_EQ(s.GetPowerUpCount("Armor"), 2);
         EXPECT_EQ(s.GetPowerUpCount("Parachute"), 1);
         EXPECT_EQ(s.GetPowerUpCount("FireWeapon"), 1);
         for (const char* name : StarterPackIAP::Characters) EXPECT_TRUE(s.CharacterOwned(name)) << name;
       }},
  };
  for (const Case& c : cases) {
    SaveTempDir dir;
    {
      StoreFixture shop(dir.Path());
      std::string answer;
      // The callbacks append instead of assigning, so a second or a wrong callback would show in
      // the string, for example as "successfailure".
      shop.store().BuyProduct(
          c.id, [&] { answer += "success"; }, [&] { answer += "failure"; }, [&] { answer += "cancel"; });
      EXPECT_EQ(shop.store().ProcessingState(), Purchaser::Processing::Waiting);
      // At sixty frames a second, 88 frames are about 1.47 s, just short of the wait; the five
      // further down make 93, or 1.55 s, which is past it.
      shop.engine.RunFrames(88);
      EXPECT_EQ(answer, "") << c.id << ": nothing before 1.5 s have passed";
      // The save is checked as well as the callback, so that a character cannot be granted ahead
      // of the success answer.
      EXPECT_EQ(SaveGame::Instance().Serialize().find("Owned[Sable]"), std::string::npos);
      shop.engine.RunFrames(5);
      EXPECT_EQ(answer, "success") << c.id;
      EXPECT_EQ(shop.store().ProcessingState(), Purchaser::Processing::Hidden);
    }
    WithSavedGame(dir.Path(), c.check);
  }
}

TEST(StorePurchase, FailureAndCancelRunOnlyTheirOwnCallbackAndGrantNothing) {
  struct Case {
    eng::StoreSandbox::Outcome outcome;
    const char* callback;
    Purchaser::Processing view;
    const char* log;
  };
  // Both outcomes log the same message with a different reason, but they part in the view: a
  // declined payment leaves the error showing, while a cancelled one hides the view.
  const Case cases[] = {
      {eng::StoreSandbox::Outcome::Fail, "failure", Purchaser::Processing::Error,
       "OnPurchaseFailed: FAIL. Product: 'quarn.hardcurrencypack20', PurchaseFailureReason: PaymentDeclined"},
      {eng::StoreSandbox::Outcome::Cancel, "cancel", Purchaser::Processing::Hidden,
       "OnPurchaseFailed: FAIL. Product: 'quarn.hardcurrencypack20', PurchaseFailureReason: UserCancelled"},
  };
  for (const Case& c : cases) {
    SaveTempDir dir;
    {
      StoreFixture shop(dir.Path());
      eng::TestLog log;
      shop.sandbox().SetForcedOutcome(c.outcome);
      // Buy returns a callback's name only when exactly one call came, and it runs five extra
      // frames to catch a late one, so a match also rules out a second callback.
      EXPECT_EQ(shop.Buy("quarn.hardcurrencypack20"), c.callback);
      EXPECT_EQ(shop.store().ProcessingState(), c.view);
      EXPECT_TRUE(log.Contains(c.log));
      EXPECT_EQ(SaveGame::Instance().HardCurrency(), 0);
      EXPECT_FALSE(std::filesystem::exists(dir / eng::StoreSandbox::ReceiptsFile)) << "no receipt";
    }
    WithSavedGame(dir.Path(), [](SaveGame& s) { EXPECT_EQ(s.HardCurrency(), 0); });
  }
}

TEST(StoreRestore, ACharacterBoughtEarlierComesBackAfterTheSaveIsLostButUsedUpPacksDoNot) {
  SaveTempDir dir;
  {
    StoreFixture shop(dir.Path());
    ASSERT_EQ(shop.Buy("quarn.character.lark"), "success");
    ASSERT_EQ(shop.Buy("quarn.hardcurrencypack20"), "success");
  }
  // Only the save and its backup are removed. The receipts file stays in the folder, and it is
  // what the restore works from.
  std::filesystem::remove(dir / "prefs.json");
  std::filesystem::remove(dir / "prefs.json.bak");
  {
    StoreFixture shop(dir.Path());
    shop.engine.RunFrames(2);  // the purchased-products check follows the store's answer
    EXPECT_TRUE(shop.store().HasBoughtInShop()) << "the receipts say the player paid";
    // Opening the store on old receipts does not grant the character by itself; it comes back
    // through the RestorePurchases call below.
    EXPECT_FALSE(SaveGame::Instance().CharacterOwned("Lark"));
    eng::TestLog log;
    shop.store().RestorePurchases();
    EXPECT_EQ(shop.store().ProcessingState(), Purchaser::Processing::Waiting);
    // A restore is over within five frames, whereas a purchase is held for 1.5 s.
    shop.engine.RunFrames(5);
    EXPECT_EQ(shop.store().ProcessingState(), Purchaser::Processing::Hidden);
    EXPECT_TRUE(
        log.Contains("RestorePurchases continuing: True. If no further messages, no purchases available "
                     "to restore."));
    EXPECT_TRUE(log.Contains("ProcessPurchase: PASS. Product: 'quarn.character.lark'"));
  }
  // The pack is consumable, so its receipt does not bring back the 20 hard currency it once gave;
  // the non-consumable character does return.
  WithSavedGame(dir.Path(), [](SaveGame& s) {
    EXPECT_TRUE(s.CharacterOwned("Lark"));
    EXPECT_EQ(s.HardCurrency(), 0);
  });
}

TEST(StoreReceipts, AnUnreadableLedgerIsKeptAsideAndTheStoreStartsAFreshOne) {
  SaveTempDir dir;
  // The damaged file is written before the fixture exists, so the store meets it while
  // initializing.
  SaveTempDir::WriteFile(dir / eng::StoreSandbox::ReceiptsFile, "{\"transactions\": [truncated");
  eng::TestLog log;
  {
    StoreFixture shop(dir.Path());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "Store receipts unreadable, kept aside as store-receipts.json.unreadable"));
    EXPECT_EQ(SaveTempDir::ReadFile(dir / "store-receipts.json.unreadable"), "{\"transactions\": [truncated");
    // Buying after the damage shows that the store still works; the ledger parsed below must then
    // hold this one transaction under the usual file name.
    ASSERT_EQ(shop.Buy("quarn.character.lark"), "success");
  }
  std::vector<eng::StoreSandbox::Transaction> ledger;
  uint64_t next = 0;
  ASSERT_TRUE(eng::StoreSandbox::ParseLedger(SaveTempDir::ReadFile(dir / eng::StoreSandbox::ReceiptsFile),
                                             ledger, next));
  ASSERT_EQ(ledger.size(), 1u);
  EXPECT_EQ(ledger[0].product, "quarn.character.lark");
}

TEST(StoreValidation, AReceiptTheStoreDidNotIssueGrantsNothing) {
  SaveTempDir dir;
  StoreFixture shop(dir.Path());
  ASSERT_EQ(shop.Buy("quarn.savemepack10"), "success");
  eng::TestLog log;
  // Store answers may come on any thread; they are handled on the main thread.
  std::thread worker([&] {
    // Both receipts claim a pack of 6500 that was never bought; the only purchase made here is the
    // small one above.
    shop.store().ProcessPurchase({"quarn.hardcurrencypack6500", "sandbox-1", "{}"});
    shop.store().ProcessPurchase({"quarn.hardcurrencypack6500", "sandbox-99", "forged"});
  });
  // Joining before any frame runs means both receipts have been handed over by then, so the five
  // frames are enough to handle them on the main thread.
  worker.join();
  shop.engine.RunFrames(5);
  EXPECT_EQ(SaveGame::Instance().HardCurrency(), 0);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning, "ProcessPurchase: FAIL. Product: 'quarn.hardcurrencypack6500'"));
}

TEST(StoreDesktopPlayer, HasNoCatalogueAndEveryPurchaseFailsAtOnceWithoutTheProcessingView) {
  SaveTempDir dir;
  StoreFixture shop(dir.Path(), {}, true);
  // The value must be false and not merely absent: the store has to answer that it cannot start.
  EXPECT_EQ(shop.initialized, false);
  EXPECT_TRUE(IAPs::Of(shop.engine).List().empty());
  // Starting at -1 shows that Buy really wrote the count. The 0 expected below means the callback
  // ran inside BuyProduct itself, before a single frame was stepped.
  int frames = -1;
  EXPECT_EQ(shop.Buy("quarn.hardcurrencypack20", &frames), "failure");
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(shop.store().ProcessingState(), Purchaser::Processing::Hidden);
  EXPECT_FALSE(shop.store().CanBuyProduct("quarn.hardcurrencypack20"));
}

TEST(StorePrices, OwnSymbolCurrenciesComeFirstAndAnUnreadablePriceListFailsTheStore) {
  struct Case {
    const char* file;
    bool initialized;
    const char* price;
  };
  // The yen case expects the yen sign, a space and no decimals although the file's symbol is "Y";
  // the pound case turns 7.5 into 7.50 with no space. The last three must be refused: a negative
  // price, a currency of "euro" with no tiers, and JSON that breaks off.
  const Case cases[] = {
      {R"({"currency": "JPY", "symbol": "Y", "tiers": [{"tier": 8, "price": 1200}]})", true, "\xC2\xA5 1200"},
      {R"({"currency": "GBP", "symbol": "\u00a3", "tiers": [{"tier": 8, "price": 7.5}]})", true,
       "\xC2\xA3"
       "7.50"},
      {R"({"currency": "EUR", "symbol": "E", "tiers": [{"tier": 8, "price": -1}]})", false, ""},
      {R"({"currency": "euro", "symbol": "E", "tiers": []})", false, ""},
      {R"([1, 2)", false, ""},
  };
  for (const Case& c : cases) {
    SaveTempDir dir, content;
    // The price list has to be in place before the fixture is built, because the fixture's
    // constructor already initializes the store.
    std::filesystem::create_directories(content / "store");
    SaveTempDir::WriteFile(content / "store/fakestore.json", c.file);
    eng::TestLog log;
    StoreFixture shop(dir.Path(), content.Path().string());
    EXPECT_EQ(shop.initialized, c.initialized) << c.file;
    EXPECT_EQ(shop.store().ProductPrice("quarn.starterpack"), c.price) << c.file;
    if (c.initialized) continue;
    EXPECT_TRUE(log.Contains("OnInitializeFailed InitializationFailureReason:NoProductsAvailable"));
    EXPECT_EQ(shop.Buy("quarn.starterpack"), "failure");
    // A store that failed to start shows the error view, unlike the desktop player, where the same
    // failed purchase leaves it hidden.
    EXPECT_EQ(shop.store().ProcessingState(), Purchaser::Processing::Error);
  }
}

}  // namespace
}  // namespace quarn::test
