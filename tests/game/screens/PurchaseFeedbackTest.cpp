#include <gtest/gtest.h>

#include "engine/services/StoreSandbox.hpp"
#include "game/screens/PurchaseFeedbackView.hpp"
#include "game/screens/ShopView.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {
namespace {

// The starter pack bought through the store is confirmed with a message that OK or the back key
// closes; a purchase the store turns down shows no such message.
TEST(PurchaseFeedback, ABundleBoughtForMoneyIsConfirmedAndTheMessageCloses) {
  for (const bool succeed : {true, false}) {
    for (const bool backKey : {false, true}) {
      if (!succeed && backKey) continue;
      ScreenSession<ShopView> s("ShopView");
      ASSERT_TRUE(s.view);
      auto* done = Gui::Views().Get<PurchaseFeedbackView>("PurchaseFeedback");
      ASSERT_TRUE(done);
      dynamic_cast<eng::StoreSandbox&>(eng::StoreService::Of(s.g.engine))
          .SetForcedOutcome(succeed ? eng::StoreSandbox::Outcome::Succeed : eng::StoreSandbox::Outcome::Fail);
      s.view->ShowAnimated(false);
      s.g.input.Frames(2);
      ASSERT_EQ(s.view->Top().What, ShopOffers::Shown::StarterPack);
      s.Tap(*s.view->TopBuyButton());
      s.g.input.Frames(150);
      ASSERT_EQ(done->Visible(), succeed);
      EXPECT_EQ(SaveGame::Instance().StarterPackBought(), succeed);
      if (!succeed) continue;
      if (backKey) {
        s.g.input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyDown, eng::Key::Escape)});
        s.g.input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyUp, eng::Key::Escape)});
      } else {
        s.Tap(*done->OkButton);
      }
      s.g.input.Frames(2);
      EXPECT_FALSE(done->Visible());
      EXPECT_TRUE(s.view->Visible()) << "the shop stays open below";
    }
  }
}

}  // namespace
}  // namespace quarn::test
