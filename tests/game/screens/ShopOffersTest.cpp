#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/render/Camera.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/ShopOffers.hpp"
#include "game/screens/ShopView.hpp"
#include "game/screens/StartView.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/HardCurrencyPackIAP.hpp"
#include "game/services/IAPs.hpp"
#include "game/services/StarterPackIAP.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/game/screens/ShopTestKit.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

eng::DateTime At(const char* text) {
  std::optional<eng::DateTime> d = eng::DateTime::ParseInvariant(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d.value_or(eng::DateTime::Min());
}

// One launch of the game at a wall-clock date over the same save folder, looking at the shop's top.
struct Launch {
  Launch(const std::string& dir, const char* date, bool firstLaunch)
      : g(
            1,
            [&](SaveGame& s) {
              s.SetTutorialComplete(true);
              if (firstLaunch) s.SetStarterPackStartedAt(At("2026-06-01T12:00"));
            },
            date, dir) {
    EXPECT_GT(
        g.RunUntil([] { return FirebaseInit::HasInstance() && FirebaseInit::Instance().ReadyToUse(); }, 600),
        0);
  }
  ShopOffers::Display Show() {
    ShopOffers offers(SaveGame::Instance(), FirebaseInit::Instance(), IAPs::Of(g.engine),
                      g.engine.SharedRandom());
    bool ready = false;
    ShopOffers::Display d = offers.Update(g.engine.WallClock().Now(), ready);
    EXPECT_TRUE(ready);
    return d;
  }
  MainGame g;
};

// The starter pack lasts a week at full price, then five days at 25 % off, then two days at half price;
// after that the shop offers two discounted premium packs for two days, and three days after the end of
// one pair a different pair.
TEST(ShopOffers, TheStarterPackGetsCheaperWindowByWindowThenTimedPairsOfPacksFollow) {
  SaveTempDir dir;
  struct Step {
    const char* date;
    ShopOffers::Shown shown;
    int discount;        // of the starter pack on display
    const char* endsAt;  // its countdown's end
  };
  const Step steps[] = {
      {"2026-06-01T12:00", ShopOffers::Shown::StarterPack, 0, "2026-06-08T12:00"},
      {"2026-06-08T11:00", ShopOffers::Shown::StarterPack, 0, "2026-06-08T12:00"},
      {"2026-06-08T13:00", ShopOffers::Shown::StarterPack, 25, "2026-06-13T13:00"},
      {"2026-06-14T09:00", ShopOffers::Shown::StarterPack, 50, "2026-06-16T09:00"},
      {"2026-06-16T10:00", ShopOffers::Shown::Offers, 0, "2026-06-18T10:00"},
      {"2026-06-19T10:00", ShopOffers::Shown::Nothing, 0, nullptr},
      {"2026-06-21T11:00", ShopOffers::Shown::Offers, 0, "2026-06-23T11:00"},
  };
  std::set<std::string> previous;
  bool first = true;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.date);
    Launch launch(dir.Path().string(), s.date, first);
    first = false;
    const ShopOffers::Display d = launch.Show();
    ASSERT_EQ(d.What, s.shown);
    if (s.shown == ShopOffers::Shown::StarterPack) {
      EXPECT_EQ(d.StarterPack->Discount, s.discount);
    }
    if (s.endsAt) {
      EXPECT_EQ(d.EndsAt, At(s.endsAt));
    }
    if (s.shown == ShopOffers::Shown::Offers) {
      ASSERT_TRUE(d.Offer1 && d.Offer2);
      EXPECT_GT(d.Offer1->Discount, 0);
      EXPECT_LT(d.Offer1->Size, d.Offer2->Size);
      EXPECT_FALSE(previous.count(d.Offer1->ProductId()) || previous.count(d.Offer2->ProductId()));
      previous = {d.Offer1->ProductId(), d.Offer2->ProductId()};
    }
  }
}

// The same steps as the player sees them: each launch at its date opens the shop from the start screen,
// whose top shows the starter pack with the discount of its window, and later the two packs on offer.
TEST(ShopOffers, TheShopOpenedFromTheStartScreenShowsTheDiscountOfTheDay) {
  SaveTempDir dir;
  struct Step {
    const char* date;
    const char* title;
    const char* badge;  // none: no discount shown
  };
  const Step steps[] = {
      {"2026-06-01T12:00", "Starter pack", nullptr},
      {"2026-06-08T13:00", "Starter pack", "-25%"},
      {"2026-06-14T09:00", "Starter pack", "-50%"},
      {"2026-06-16T10:00", "Limited offer", "-"},
  };
  bool first = true;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.date);
    Launch launch(dir.Path().string(), step.date, first);
    first = false;
    MainGame& g = launch.g;
    ASSERT_GT(
        g.RunUntil([&] { return g.game().Ready() && Gui::Instance().Ready() && Gui::Instance().Enabled(); },
                   2000),
        0);
    auto* start = Gui::Views().Get<StartView>("StartView");
    auto* shop = Gui::Views().Get<ShopView>("ShopView");
    ASSERT_TRUE(start && shop && start->Visible());
    TapAt(g, *start->ShopButton);
    g.input.Frames(30);
    ASSERT_TRUE(shop->Visible());
    eng::SceneObject* top = shop->Owner().FindInTree("TopSection", eng::IncludeInactive::No);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->FindInTree("Title", eng::IncludeInactive::No)->Get<TextSource>()->ActualText(),
              step.title);
    eng::SceneObject* badge = top->FindInTree("Discount", eng::IncludeInactive::No);
    if (!step.badge) {
      EXPECT_FALSE(badge);
    } else {
      ASSERT_TRUE(badge);
      EXPECT_EQ(badge->Get<TextSource>()->ActualText().rfind(step.badge, 0), 0u)
          << badge->Get<TextSource>()->ActualText();
    }
    if (shop->Top().What != ShopOffers::Shown::Offers) continue;
    // Either offer is bought with its own button.
    const int scales = SaveGame::Instance().HardCurrency();
    ASSERT_TRUE(shop->OfferBuyButton(1) && shop->Top().Offer2);
    TapAt(g, *shop->OfferBuyButton(1));
    g.input.Frames(150);
    EXPECT_EQ(SaveGame::Instance().HardCurrency(), scales + shop->Top().Offer2->Size);
  }
}

// A bought starter pack is gone for good, even inside its window.
TEST(ShopOffers, ABoughtStarterPackIsNotShownAgain) {
  SaveTempDir dir;
  Launch launch(dir.Path().string(), "2026-06-02T12:00", true);
  SaveGame::Instance().SetStarterPackBought(true);
  EXPECT_NE(launch.Show().What, ShopOffers::Shown::StarterPack);
}

}  // namespace
}  // namespace quarn::test
