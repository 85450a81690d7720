/*
 * Runs the offer to buy a character as one coroutine. ShowRoutine fills in the texts, opens the
 * view, gives the two buttons their actions and then waits frame by frame on outcome_, which those
 * actions set. Once it has an answer it clears the actions, calls the matching callback and hides
 * the view. The menu button goes through the decline button, so both ways of leaving end in the
 * same place.
 */
#include "game/screens/CharacterDealView.hpp"

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/core/GameVars.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/Character.hpp"
#include "game/progression/Characters.hpp"
#include "game/screens/CharacterOverlay.hpp"
#include "game/screens/CharacterPortrait.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ShopPalette.hpp"
#include "game/screens/ShopShade.hpp"
#include "game/screens/ShopView.hpp"
#include "game/services/CharacterIAP.hpp"
#include "game/services/Purchaser.hpp"

namespace quarn {

using P = ShopPalette;

using O = CharacterOverlay;

void CharacterDealView::Setup() {
  if (!built_) Build();
  GuiView::Setup();
}

void CharacterDealView::Build() {
  built_ = true;
  eng::SceneObject& o = Owner();
  // The offer holds the touches over the tower behind it.
  ShopShade::Build(o);
  eng::SceneObject& card = ScreenBuilder::Object(o, "Card", {0, 0.2f, 0});
  ScreenBuilder::Panel(card, "Plate", {0, 0, 1}, {8.0f, 10.2f}, O::PanelColor);
  eng::SceneObject& picture = ScreenBuilder::Object(card, "Portrait", {0, 2.6f, 0});
  Portrait = &picture.Add<CharacterPortrait>();
  Portrait->Scale = 3.2f;
  Text = &ScreenBuilder::Text(card, "Text", {0, -0.75f, 0}, "UI.DealText", 0.5f, O::White, 7.4f);
  RemoveInterstitialsText = &ScreenBuilder::Text(card, "RemoveInterstitialsText", {0, -1.95f, 0},
                                                 "UI.RemoveInterstitials", 0.3f, O::Gold, 7.4f);
  BuyButton = &ScreenBuilder::Button(card, "BuyButton", {0, -3.0f, -1}, {5.6f, 1.3f}, "UI.DealBuy", O::Green);
  // The price is written into the button's own label, which ScreenBuilder makes as a child;
  // inactive children are searched too.
  BuyText = BuyButton->Owner().FindInTree("Label", eng::IncludeInactive::Yes)->Get<TextSource>();
  ResetButton =
      &ScreenBuilder::Button(card, "ResetButton", {0, -4.35f, -1}, {3.6f, 1.0f}, "UI.NoThanks", P::Red);
}

void CharacterDealView::ClearActions() {
  ResetButton->Click = nullptr;
  BuyButton->Click = nullptr;
}

// Name and callbacks are taken by value: the coroutine outlives the caller's statement, and
// references could dangle across its waits.
eng::Routine CharacterDealView::ShowRoutine(std::string name, Callback onSaved, Callback onNotSaved) {
  const Character* c = Characters::HasInstance() ? Characters::Instance().ByName(name) : nullptr;
  // An unknown character counts as not saved, and the view never opens; the caller still gets its
  // answer.
  if (!c) {
    if (onNotSaved) onNotSaved();
    co_return;
  }
  Purchaser& store = Purchaser::Instance();
  const std::string product = c->ProductId();
  name_ = name;
  // Forgetting the language makes the next visible OnFrame write the name, through FollowLanguage.
  // Without this a second offer in the same language would keep the name of the first character.
  language_.clear();
  Text->SetInteger("L", GameVars::CharacterDealSaveMeCoins);
  BuyText->SetString("P", store.ProductPrice(product));
  if (CharacterPortrait* p = Portrait.Get()) p->Character = name;
  if (GuiView* banner = Gui::HasInstance() ? Gui::Views().Get("CharacterDealMessage") : nullptr)
    banner->HideAnimated();
  ShowAnimated();
  RemoveInterstitialsText->Owner().SetActive(ShopView::RemoveInterstitialsTextIsActive());
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(BuyButton.Get(), false);
  // Set before the buttons get their actions, since the loop below runs only while this is Wait.
  outcome_ = Outcome::Wait;
  ResetButton->Click = [this] {
    ClearActions();
    outcome_ = Outcome::NotSaved;
  };
  BuyButton->Click = [this, product] {
    // The flag marks the purchase as coming from the offer, so it is raised before buying starts
    // and lowered in each of the three callbacks. Only the first callback sets an outcome; after
    // the others the loop goes on waiting and the player may press again.
    CharacterIAP::IsADeal() = true;
    Purchaser::Instance().BuyProduct(
        product,
        [this] {
          CharacterIAP::IsADeal() = false;
          ClearActions();
          outcome_ = Outcome::Saved;
        },
        [] { CharacterIAP::IsADeal() = false; }, [] { CharacterIAP::IsADeal() = false; });
  };
  while (outcome_ == Outcome::Wait) co_await eng::NextFrame{};
  // Copied and reset before the callbacks, so Waiting() is already false while they run.
  const Outcome outcome = outcome_;
  outcome_ = Outcome::None;
  ClearActions();
  if (outcome == Outcome::Saved) {
    if (onSaved) onSaved();
  } else if (onNotSaved) {
    onNotSaved();
  }
  HideAnimated();
}

bool CharacterDealView::OnMenuButton() {
  if (!Visible()) return false;
  // The action is there only while the offer waits for an answer. A press after that, as the view
  // hides, does nothing but is still taken.
  if (ResetButton->Click) ResetButton->Press();
  return true;
}

void CharacterDealView::OnFrame() {
  GuiView::OnFrame();
  O::FollowLanguage(*this, language_, *Text, "Name", name_);
}

void CharacterDealView::Describe(eng::TypeBuilder<CharacterDealView>& t) {
  t.Name("CharacterDealView").Base<GuiView>();
  t.Field("Text", &CharacterDealView::Text)
      .Field("RemoveInterstitialsText", &CharacterDealView::RemoveInterstitialsText)
      .Field("ResetButton", &CharacterDealView::ResetButton)
      .Field("BuyButton", &CharacterDealView::BuyButton)
      .Field("BuyText", &CharacterDealView::BuyText)
      .Field("Portrait", &CharacterDealView::Portrait);
}

}  // namespace quarn
